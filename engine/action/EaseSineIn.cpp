/*
 * Eases by the cosine over a quarter turn: progress 0.5 gives about 0.293.
 */
#include "engine/action/EaseSineIn.h"

#include "engine/core/PortableMath.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float EaseSineIn::ease(float t) const {
    return 1.0f - static_cast<float>(PortableMath::cos(t * 0.5f * kPi));
}

}  // namespace eng
