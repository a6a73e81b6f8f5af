#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace eng {

// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);

    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : m_function(std::move(function)) {}

    std::function<void(Node*)> m_function;
};

}  // namespace eng
