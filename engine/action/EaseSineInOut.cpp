/*
 * Eases by the cosine over half a turn: progress 0.25 gives about 0.146.
 */
#include "engine/action/EaseSineInOut.h"

#include "engine/core/PortableMath.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float EaseSineInOut::ease(float t) const {
    return 0.5f * (1.0f - static_cast<float>(PortableMath::cos(t * kPi)));
}

}  // namespace eng
