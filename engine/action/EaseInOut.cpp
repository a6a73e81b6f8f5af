/*
 * Joins two half-height power curves at the middle.
 */
#include "engine/action/EaseInOut.h"

#include "engine/core/PortableMath.h"

namespace eng {

float EaseInOut::ease(float t) const {
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * static_cast<float>(PortableMath::pow(t, m_rate));
    }
    // With rate 2, t = 0.75 gives 1 - 0.5 * 0.25 = 0.875.
    return 1.0f - 0.5f * static_cast<float>(PortableMath::pow(2.0f - t, m_rate));
}

}  // namespace eng
