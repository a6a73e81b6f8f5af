/*
 * Takes the target off its parent when updated, passing on the clean-up choice.
 */
#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace eng {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf(cleanup);
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    if (m_target) {
        // Keep this last: with clean-up, the call may stop this very action.
        m_target->removeFromParentAndCleanup(m_cleanup);
    }
}

}  // namespace eng
