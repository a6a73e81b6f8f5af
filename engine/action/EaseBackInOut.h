#pragma once

#include "engine/action/ActionEase.h"

namespace eng {

// Pulls back a little before leaving and overshoots a little before settling.
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action) { return make<EaseBackInOut>(action); }
    float ease(float t) const override;

private:
    friend class ActionEase;
    explicit EaseBackInOut(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace eng
