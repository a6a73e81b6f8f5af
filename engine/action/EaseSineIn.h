#pragma once

#include "engine/action/ActionEase.h"

namespace eng {

// Starts slowly along a quarter sine wave: 1 - cos(t * pi / 2).
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action) { return make<EaseSineIn>(action); }
    float ease(float t) const override;

private:
    friend class ActionEase;
    explicit EaseSineIn(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace eng
