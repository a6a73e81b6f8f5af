#pragma once

#include "engine/action/ActionEase.h"

namespace eng {

// Lands like a dropped ball: a fall and three shrinking bounces.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action) { return make<EaseBounceOut>(action); }
    float ease(float t) const override;

private:
    friend class ActionEase;
    explicit EaseBounceOut(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace eng
