/*
 * Keeps per-frame callbacks in one list and timed callbacks in another, and runs what is due from
 * both when update() is called. update() walks copies of the two lists, so taking something off
 * needs two steps: erasing it from the member list and setting its removed flag, which the copy
 * still sees. Pauses live in a separate set of targets, so a target can be paused before anything
 * is scheduled for it and stays paused when its callbacks are unscheduled one by one.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>

#include "engine/action/ActionManager.h"

namespace eng {

namespace {
// Sums of frame times land on whole frames despite float rounding.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    // Keeps the list at one entry per target, which lets unscheduleUpdate() stop at its first
    // match.
    unscheduleUpdate(target);
    // A false `paused` leaves an existing pause in place; resumeTarget() lifts it.
    if (paused) {
        m_paused.insert(target);
    }
    auto entry = std::make_shared<UpdateEntry>(
        UpdateEntry{target, priority, m_nextOrder++, std::move(callback)});
    // The new order is the highest so far, so the entry lands behind its equals: with priorities
    // 0, 0, 5 in the list, a new 0 goes in third.
    auto at = std::upper_bound(
        m_updates.begin(), m_updates.end(), entry, [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
    m_updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto it = m_updates.begin(); it != m_updates.end(); ++it) {
        if ((*it)->target == target) {
            (*it)->removed = true;
            m_updates.erase(it);
            return;
        }
    }
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    unschedule(key, target);
    if (paused) {
        m_paused.insert(target);
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(interval, 0.0f);
    timer->repeat = repeat;
    timer->delay = std::max(delay, 0.0f);
    m_timers.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay, bool paused,
                             const std::string& key) {
    // With repeat 0 the first run is also the last: timesRun becomes 1, which is above 0.
    schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
}

void Scheduler::removeTimer(const std::shared_ptr<Timer>& timer) {
    timer->removed = true;
    auto it = std::find(m_timers.begin(), m_timers.end(), timer);
    if (it != m_timers.end()) {
        m_timers.erase(it);
    }
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (const auto& timer : m_timers) {
        if (timer->target == target && timer->key == key) {
            // Passes a copy, because erasing shifts the vector's slots and a reference to one
            // would then name another timer.
            removeTimer(std::shared_ptr<Timer>(timer));
            return;
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const auto& timer) {
        return timer->target == target && timer->key == key;
    });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    for (const auto& timer : m_timers) {
        if (timer->target == target) {
            timer->removed = true;
        }
    }
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [](const auto& timer) { return timer->removed; }),
                   m_timers.end());
}

void Scheduler::unscheduleAll() {
    for (const auto& entry : m_updates) {
        entry->removed = true;
    }
    for (const auto& timer : m_timers) {
        timer->removed = true;
    }
    m_updates.clear();
    m_timers.clear();
    m_paused.clear();
}

void Scheduler::forgetTarget(const void* target) {
    unscheduleAllForTarget(target);
    // The set is keyed by address, so a mark left behind would pause a new object created at the
    // same place.
    m_paused.erase(target);
}

void Scheduler::pauseTarget(const void* target) {
    m_paused.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    m_paused.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return m_paused.count(target) != 0;
}

// Time adds up only in frames where update() finds the target unpaused. With delay 0.5, interval 1
// and repeat 2, the waits are 0.5, 1 and 1 seconds; the third run makes timesRun 3, above 2, and
// removes the timer.
void Scheduler::runTimer(const std::shared_ptr<Timer>& timer, float dt) {
    timer->elapsed += dt;
    const float due = timer->timesRun == 0 && timer->delay > 0.0f ? timer->delay : timer->interval;
    if (timer->elapsed + kTimeEpsilon < due) {
        return;
    }
    const float elapsed = timer->elapsed;
    // Restarts from zero, not from the overshoot: with interval 1, a frame of 2.5 seconds gives
    // one run that receives 2.5.
    timer->elapsed = 0.0f;
    ++timer->timesRun;
    const bool last = timer->repeat != kRepeatForever && timer->timesRun > timer->repeat;
    if (last) {
        // Unschedule first: the step may schedule its successor under the same key.
        removeTimer(timer);
    }
    timer->callback(elapsed);
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;

    // Snapshots: entries added meanwhile wait for the next frame, and an entry
    // stays alive while its own call-back runs even if that unschedules it.
    const std::vector<std::shared_ptr<UpdateEntry>> updates = m_updates;
    const std::vector<std::shared_ptr<Timer>> timers = m_timers;
    for (const auto& entry : updates) {
        // Tested right before the call, so what an earlier callback unscheduled or paused is
        // skipped in this same frame.
        if (!entry->removed && !isTargetPaused(entry->target)) {
            entry->callback(dt);
        }
    }

    for (const auto& timer : timers) {
        if (!timer->removed && !isTargetPaused(timer->target)) {
            runTimer(timer, dt);
        }
    }

    if (m_actionManager) {
        m_actionManager->update(dt);
    }
}

}  // namespace eng
