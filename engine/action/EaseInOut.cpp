#include "engine/action/EaseInOut.h"

#include <cmath>

namespace eng {

float EaseInOut::ease(float t) const {
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * std::pow(t, m_rate);
    }
    return 1.0f - 0.5f * std::pow(2.0f - t, m_rate);
}

}  // namespace eng
