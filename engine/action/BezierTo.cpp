/*
 * Converts fixed points into offsets at each start and leaves the motion to BezierBy.
 */
#include "engine/action/BezierTo.h"

#include "engine/scene/Node.h"

namespace eng {

BezierTo* BezierTo::create(float duration, const Vec2& control1, const Vec2& control2,
                           const Vec2& end) {
    auto* action = new BezierTo(duration, control1, control2, end);
    action->autorelease();
    return action;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Needs the m_start captured above; the m_to points stay unchanged for another start.
    m_control1 = m_toControl1 - m_start;
    m_control2 = m_toControl2 - m_start;
    m_end = m_toEnd - m_start;
}

}  // namespace eng
