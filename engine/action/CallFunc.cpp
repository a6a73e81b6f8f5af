/*
 * Runs a stored function on update, skipping an empty one, which would throw if called.
 */
#include "engine/action/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

void CallFunc::update(float) {
    if (m_function) {
        m_function();
    }
}

}  // namespace eng
