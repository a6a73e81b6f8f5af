#include "engine/action/EaseSineIn.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float EaseSineIn::ease(float t) const {
    return 1.0f - std::cos(t * 0.5f * kPi);
}

}  // namespace eng
