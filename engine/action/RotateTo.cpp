/*
 * Reuses the update of RotateBy by replacing its delta, at each start, with the shorter turn to
 * the end angle.
 */
#include "engine/action/RotateTo.h"

#include <cmath>

namespace eng {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo(duration, degrees);
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // From 350 to 10 the difference is -340, which becomes a turn of 20.
    float diff = std::fmod(m_end - m_start, 360.0f);
    if (diff > 180.0f) {
        diff -= 360.0f;
    } else if (diff < -180.0f) {
        diff += 360.0f;
    }
    m_delta = diff;
}

}  // namespace eng
