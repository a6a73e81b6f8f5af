#pragma once

#include "engine/action/ActionEase.h"

namespace eng {

// Ends slowly along a quarter sine wave: sin(t * pi / 2).
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action) { return make<EaseSineOut>(action); }
    float ease(float t) const override;

private:
    friend class ActionEase;
    explicit EaseSineOut(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace eng
