#pragma once

#include "engine/action/ActionEase.h"

namespace eng {

// An easing curve with a power (its rate).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return m_rate; }

protected:
    EaseRateAction(ActionInterval* action, float rate) : ActionEase(action), m_rate(rate) {}

    float m_rate;
};

}  // namespace eng
