/*
 * Plays an inner action several times inside one interval by turning overall progress into a count
 * of runs plus a fraction. Starting begins the first run; update finishes the runs that have come
 * due, restarting the inner action between them, then places the current one. The running flag is
 * shared with stop(), so that a run already ended is not stopped again.
 */
#include "engine/action/Repeat.h"

#include <algorithm>
#include <cmath>

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)),
      m_inner(action),
      m_times(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = m_times > 0;
    if (m_innerRunning) {
        m_inner->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (m_innerRunning) {
        m_innerRunning = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // Progress in runs of the inner action: 2.5 is halfway through the third run.
    const float runs = t >= 1.0f ? static_cast<float>(m_times) : t * static_cast<float>(m_times);
    const float innerDuration = m_inner->getDuration();
    // This is kTimeEpsilon measured in runs, so a time that rounding leaves just short of a
    // boundary still ends the run.
    const float tolerance = innerDuration > 0.0f ? kTimeEpsilon / innerDuration : 1.0f;
    const auto due =
        std::min<unsigned int>(m_times, static_cast<unsigned int>(std::floor(runs + tolerance)));
    // One large step can end several runs: with 4 runs, t = 0.75 makes three due at once.
    while (m_target && m_completed < due) {
        m_inner->update(1.0f);
        if (!m_target) {
            return;
        }
        ++m_completed;
        m_innerRunning = false;
        m_inner->stop();
        if (m_completed < m_times) {
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
    }
    if (m_target && m_completed < m_times) {
        m_inner->update(std::clamp(runs - static_cast<float>(m_completed), 0.0f, 1.0f));
    }
}

}  // namespace eng
