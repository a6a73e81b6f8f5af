/*
 * Makes the target visible on update, whatever the progress, and does nothing without a target.
 */
#include "engine/action/Show.h"

#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (m_target) {
        m_target->setVisible(true);
    }
}

}  // namespace eng
