/*
 * Works out each position from the captured start and the progress alone, so no error builds up
 * from frame to frame.
 */
#include "engine/action/BezierBy.h"

#include "engine/scene/Node.h"

namespace eng {

BezierBy* BezierBy::create(float duration, const Vec2& control1, const Vec2& control2,
                           const Vec2& end) {
    auto* action = new BezierBy(duration, control1, control2, end);
    action->autorelease();
    return action;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void BezierBy::update(float t) {
    if (!m_target) {
        return;
    }
    // At t = 0.5 the three weights are 0.375, 0.375 and 0.125.
    const float u = 1.0f - t;
    // Bernstein form with the first point at the origin of the offsets.
    const Vec2 offset =
        m_control1 * (3.0f * u * u * t) + m_control2 * (3.0f * u * t * t) + m_end * (t * t * t);
    m_target->setPosition(m_start + offset);
}

}  // namespace eng
