#pragma once

#include "engine/action/ActionEase.h"

namespace eng {

// Slow at both ends along half a cosine wave: (1 - cos(t * pi)) / 2.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action) { return make<EaseSineInOut>(action); }
    float ease(float t) const override;

private:
    friend class ActionEase;
    explicit EaseSineInOut(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace eng
