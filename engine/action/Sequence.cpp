/*
 * Plays child actions back to back on one time line. The constructor keeps the non-null children
 * with their start times; update starts the current child when its turn comes, hands it its local
 * progress and moves on at its end, so one step can pass through several children. The current
 * index and its started flag tell stop() which child, if any, is live.
 */
#include "engine/action/Sequence.h"

#include <algorithm>

namespace eng {

namespace {
float sumDurations(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            total += action->getDuration();
        }
    }
    return total;
}
}  // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence(actions);
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(sumDurations(actions)) {
    float start = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            m_actions.emplace_back(action);
            m_starts.push_back(start);
            start += action->getDuration();
        }
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    if (m_currentStarted && m_current < m_actions.size()) {
        m_actions[m_current]->stop();
    }
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float time = t * m_duration;
    while (m_target && m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current].get();
        if (!m_currentStarted) {
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        const float start = m_starts[m_current];
        const float duration = action->getDuration();
        // At t = 1 the remaining children all finish, whatever rounding is left in the summed
        // times. With durations 1 and 2, t = 0.5 is time 1.5: the first child finishes and the
        // second gets 0.25.
        const bool finished = t >= 1.0f || time + kTimeEpsilon >= start + duration;
        float local = 1.0f;
        if (!finished && duration > 0.0f) {
            local = std::clamp((time - start) / duration, 0.0f, 1.0f);
        }
        action->update(local);
        if (!m_target) {
            return;  // a call-back stopped this sequence; stop() already ended the action
        }
        if (!finished) {
            return;
        }
        // The position moves on before the child is stopped, so a stop() of the sequence made
        // during that call finds no child marked as started.
        m_currentStarted = false;
        ++m_current;
        action->stop();
    }
}

}  // namespace eng
