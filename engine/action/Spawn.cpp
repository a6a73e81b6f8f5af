/*
 * Runs its children side by side on a shared clock. The constructor drops null entries and takes
 * the longest duration as its own; the children start together, update gives each one progress
 * over its own duration, and stop() ends those still going. One running flag per child records
 * which have yet to be stopped.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

namespace eng {

namespace {
float longest(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            duration = std::max(duration, action->getDuration());
        }
    }
    return duration;
}
}  // namespace

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn(actions);
    spawn->autorelease();
    return spawn;
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(longest(actions)) {
    for (FiniteTimeAction* action : actions) {
        if (action) {
            m_actions.emplace_back(action);
        }
    }
    m_running.assign(m_actions.size(), false);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < m_actions.size(); ++i) {
        m_actions[i]->startWithTarget(target);
        m_running[i] = true;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_running[i]) {
            m_running[i] = false;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float time = t * m_duration;
    for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (!m_running[i]) {
            continue;
        }
        FiniteTimeAction* action = m_actions[i].get();
        const float duration = action->getDuration();
        // With durations 1 and 4, t = 0.5 is time 2: the short child gets 1 and is stopped, the
        // long one gets 0.5.
        const bool finished = t >= 1.0f || time + kTimeEpsilon >= duration;
        float local = 1.0f;
        if (!finished && duration > 0.0f) {
            local = std::clamp(time / duration, 0.0f, 1.0f);
        }
        action->update(local);
        // The update may have led to a stop() of this spawn, which has already stopped the child
        // and cleared its flag, so both are checked again.
        if (finished && m_target && m_running[i]) {
            m_running[i] = false;
            action->stop();
        }
    }
}

}  // namespace eng
