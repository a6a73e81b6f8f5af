#pragma once

#include "engine/action/EaseRateAction.h"

namespace eng {

// Power curve t^rate: slow start for rates above 1.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate) { return make<EaseIn>(action, rate); }
    float ease(float t) const override;

private:
    friend class ActionEase;
    EaseIn(ActionInterval* action, float rate) : EaseRateAction(action, rate) {}
};

}  // namespace eng
