/*
 * Sets positions measured from the captured start, so the number of frames does not change where
 * the node ends.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace eng {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy(duration, delta);
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    if (m_target) {
        // A delta of 100 at t = 0.25 gives m_start + 25.
        m_target->setPosition(m_start + m_delta * t);
    }
}

}  // namespace eng
