#include "engine/action/EaseBounceOut.h"

#include <cmath>

namespace eng {

float EaseBounceOut::ease(float t) const {
    // Four parabolas of the same curvature; each bounce reaches a quarter of the height before.
    const float k = 7.5625f;
    if (t < 1.0f / 2.75f) {
        return k * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

}  // namespace eng
