/*
 * Passes the target and the stored word to a function, without reading or freeing the word.
 */
#include "engine/action/CallFuncND.h"

namespace eng {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
    auto* action = new CallFuncND(std::move(function), data);
    action->autorelease();
    return action;
}

void CallFuncND::update(float) {
    if (m_function && m_target) {
        m_function(m_target, m_data);
    }
}

}  // namespace eng
