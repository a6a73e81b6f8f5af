#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace eng {

// An action that happens at once: its one step applies update(1).
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return true; }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
};

}  // namespace eng
