/*
 * Eases by the sine over a quarter turn: progress 0.5 gives about 0.707.
 */
#include "engine/action/EaseSineOut.h"

#include "engine/core/PortableMath.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float EaseSineOut::ease(float t) const {
    return static_cast<float>(PortableMath::sin(t * 0.5f * kPi));
}

}  // namespace eng
