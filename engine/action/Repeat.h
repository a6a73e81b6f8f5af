#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Runs an action a number of times in a row; each run starts the action afresh.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned int times);

    RefPtr<FiniteTimeAction> m_inner;
    unsigned int m_times;
    unsigned int m_completed = 0;
    bool m_innerRunning = false;
};

}  // namespace eng
