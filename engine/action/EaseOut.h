#pragma once

#include "engine/action/EaseRateAction.h"

namespace eng {

// Power curve t^(1/rate): slow end for rates above 1.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate) {
        return make<EaseOut>(action, rate);
    }
    float ease(float t) const override;

private:
    friend class ActionEase;
    EaseOut(ActionInterval* action, float rate) : EaseRateAction(action, rate) {}
};

}  // namespace eng
