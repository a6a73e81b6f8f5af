/*
 * Clears the target's visibility when updated, and does nothing without a target.
 */
#include "engine/action/Hide.h"

#include "engine/scene/Node.h"

namespace eng {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    if (m_target) {
        m_target->setVisible(false);
    }
}

}  // namespace eng
