#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/StepScheduler.h"

namespace eng {

class ActionManager;

// The game clock. Once per frame update(dt) scales dt by the global time scale
// and then runs, in this order: the per-frame update targets (by priority, lower
// first; equal priorities in the order they were scheduled), the interval and
// one-shot steps (in the order they were scheduled), and last the action manager.
//
// Targets are identities (any pointer, usually a node). A paused target's
// entries do not run. Steps may schedule and unschedule anything while they
// run: an entry scheduled during update() first runs in the next update(); an
// entry unscheduled during update() does not run again, even in the same frame.
//
// Nodes reach it through StepScheduler, the part of it the scene knows.
class Scheduler : public StepScheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One per-frame update per target; scheduling again replaces it.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback) override;
    void unscheduleUpdate(const void* target) override;

    // A keyed step: after `delay` (if above 0) it runs, then every `interval`
    // seconds (0 = every frame), `repeat` more times. It receives the time since
    // it last ran (or since it was scheduled). Runs at most once per frame.
    // A step with the same key and target is replaced. `paused` pauses the target.
    void schedule(Callback callback, const void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key) override;
    // Runs once, in the first frame at which `delay` seconds have passed (0: the next frame).
    void scheduleOnce(Callback callback, const void* target, float delay, bool paused,
                      const std::string& key);
    void unschedule(const std::string& key, const void* target) override;
    bool isScheduled(const std::string& key, const void* target) const override;
    // The update and every keyed step of the target.
    void unscheduleAllForTarget(const void* target) override;
    // Everything, pauses included.
    void unscheduleAll();
    // unscheduleAllForTarget and forget the pause: for a target that is going away.
    void forgetTarget(const void* target) override;

    void pauseTarget(const void* target) override;
    void resumeTarget(const void* target) override;
    bool isTargetPaused(const void* target) const;

    // The global time scale: every step and action receives dt * scale. The
    // scale is read once at the start of update(): a change made by a step or an
    // action call-back applies from the next frame.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // The action manager run at the end of every update (the director sets it).
    void setActionManager(ActionManager* actionManager) { m_actionManager = actionManager; }

    void update(float dt);

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        uint64_t order;
        Callback callback;
        bool removed = false;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned int repeat;
        float delay;
        float elapsed = 0.0f;
        unsigned int timesRun = 0;
        bool removed = false;
    };

    void runTimer(const std::shared_ptr<Timer>& timer, float dt);
    void removeTimer(const std::shared_ptr<Timer>& timer);

    std::vector<std::shared_ptr<UpdateEntry>> m_updates;  // sorted by (priority, order)
    std::vector<std::shared_ptr<Timer>> m_timers;         // in order of scheduling
    std::unordered_set<const void*> m_paused;
    ActionManager* m_actionManager = nullptr;
    float m_timeScale = 1.0f;
    uint64_t m_nextOrder = 0;
};

}  // namespace eng
