/*
 * Turns the factors into end scales once the base class has read the start scales, and leaves the
 * interpolation to ScaleTo; from 2, a factor of 1.5 ends at 3.
 */
#include "engine/action/ScaleBy.h"

namespace eng {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy(duration, factorX, factorY);
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

}  // namespace eng
