/*
 * Turns a node linearly: the angle is read at the start and each update sets start plus delta
 * times progress, so rounding does not build up over the steps.
 */
#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* action = new RotateBy(duration, deltaDegrees);
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target) {
        m_target->setRotation(m_start + m_delta * t);
    }
}

}  // namespace eng
