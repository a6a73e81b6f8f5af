#pragma once

#include <climits>
#include <functional>
#include <string>

namespace eng {

// What a node asks of the clock that runs its scheduled steps (the scheduler, at the top of the
// engine). Declared here so that the scene never includes the runtime. Targets are identities.
class StepScheduler {
public:
    using Callback = std::function<void(float)>;
    // Runs until unscheduled.
    static constexpr unsigned int kRepeatForever = UINT_MAX;

    virtual ~StepScheduler() = default;

    // The scheduler every node uses; the director sets it when it is made. Null before.
    static StepScheduler* getCurrent() { return s_current; }
    static void setCurrent(StepScheduler* scheduler) { s_current = scheduler; }

    // One per-frame update per target; scheduling again replaces it.
    virtual void scheduleUpdate(const void* target, int priority, bool paused,
                                Callback callback) = 0;
    virtual void unscheduleUpdate(const void* target) = 0;
    // A keyed step: after `delay` (if above 0) it runs, then every `interval` seconds (0 = every
    // frame), `repeat` more times. A step with the same key and target is replaced. `paused`
    // pauses the target.
    virtual void schedule(Callback callback, const void* target, float interval,
                          unsigned int repeat, float delay, bool paused,
                          const std::string& key) = 0;
    virtual void unschedule(const std::string& key, const void* target) = 0;
    virtual bool isScheduled(const std::string& key, const void* target) const = 0;
    // The update and every keyed step of the target.
    virtual void unscheduleAllForTarget(const void* target) = 0;
    // unscheduleAllForTarget and forget the pause: for a target that is going away.
    virtual void forgetTarget(const void* target) = 0;

    virtual void pauseTarget(const void* target) = 0;
    virtual void resumeTarget(const void* target) = 0;

protected:
    StepScheduler() = default;
    StepScheduler(const StepScheduler&) = default;
    StepScheduler& operator=(const StepScheduler&) = default;

private:
    static StepScheduler* s_current;
};

}  // namespace eng
