/*
 * Turns frame times into progress for update(), and relies on startWithTarget to rewind the clock
 * first.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>

namespace eng {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
    m_firstTick = true;
}

void ActionInterval::step(float dt) {
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0.0f;
    } else {
        m_elapsed += dt;
    }
    float t = 1.0f;
    // Asking isDone() first also keeps a zero duration out of the division below.
    if (!isDone()) {
        t = std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
    }
    update(t);
}

bool ActionInterval::isDone() const {
    return m_elapsed + kTimeEpsilon >= m_duration;
}

}  // namespace eng
