#include "engine/action/EaseSineOut.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float EaseSineOut::ease(float t) const {
    return std::sin(t * 0.5f * kPi);
}

}  // namespace eng
