#pragma once

#include "engine/action/EaseRateAction.h"

namespace eng {

// Power curve mirrored about the middle: t^rate on the first half, its mirror on the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate) {
        return make<EaseInOut>(action, rate);
    }
    float ease(float t) const override;

private:
    friend class ActionEase;
    EaseInOut(ActionInterval* action, float rate) : EaseRateAction(action, rate) {}
};

}  // namespace eng
