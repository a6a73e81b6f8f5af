#include "engine/action/EaseBackInOut.h"

#include <cmath>

namespace eng {

float EaseBackInOut::ease(float t) const {
    // The customary overshoot of 10%, scaled for the two halves of the curve.
    const float s = 1.70158f * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * (t * t * ((s + 1.0f) * t - s));
    }
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s)) + 1.0f;
}

}  // namespace eng
