#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace eng {

// Calls a function once, when its turn comes.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}

    std::function<void()> m_function;
};

}  // namespace eng
