#pragma once

#include "engine/action/FadeTo.h"

namespace eng {

// Fades the node to full transparency (0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace eng
