#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace eng {

// Calls a function with the node that runs the action and a data word given at
// creation (the game passes small integers in it).
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);

    void update(float t) override;

private:
    CallFuncND(std::function<void(Node*, void*)> function, void* data)
        : m_function(std::move(function)), m_data(data) {}

    std::function<void(Node*, void*)> m_function;
    void* m_data;
};

}  // namespace eng
