/*
 * Keeps the target pointers: starting sets both, stopping clears only m_target.
 */
#include "engine/action/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::update(float) {}

}  // namespace eng
