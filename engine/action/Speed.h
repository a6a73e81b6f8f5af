#pragma once

#include "engine/action/Action.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Runs an interval action at a speed factor that can change while it runs:
// every step hands dt * speed to the inner action. 0 freezes it, 2 runs it
// twice as fast. Find it by tag to re-time a running action.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return m_inner->isDone(); }

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    Speed(ActionInterval* action, float speed) : m_inner(action), m_speed(speed) {}

    RefPtr<ActionInterval> m_inner;
    float m_speed;
};

}  // namespace eng
