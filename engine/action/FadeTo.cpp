/*
 * Interpolates between the opacity captured at start and the end value, in floating point.
 */
#include "engine/action/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) {
        const float value = m_start + (static_cast<float>(m_end) - m_start) * t;
        // Rounds to the nearest step: from 255 to 0, t = 0.25 gives 191.25, set as 191.
        m_target->setOpacity(static_cast<uint8_t>(std::lround(value)));
    }
}

}  // namespace eng
