#include "engine/action/EaseSineInOut.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float EaseSineInOut::ease(float t) const {
    return 0.5f * (1.0f - std::cos(t * kPi));
}

}  // namespace eng
