/*
 * Hands the target to a stored function, and does nothing if either is missing.
 */
#include "engine/action/CallFuncN.h"

namespace eng {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN(std::move(function));
    action->autorelease();
    return action;
}

void CallFuncN::update(float) {
    if (m_function && m_target) {
        m_function(m_target);
    }
}

}  // namespace eng
