#pragma once

#include "engine/action/FadeTo.h"

namespace eng {

// Fades the node to full opacity (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace eng
