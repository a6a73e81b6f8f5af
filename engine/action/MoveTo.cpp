/*
 * Works out the offset at each start and lets MoveBy do the moving.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Relies on the m_start just captured above.
    m_delta = m_end - m_start;
}

}  // namespace eng
