#include "engine/action/EaseOut.h"

#include <cmath>

namespace eng {

float EaseOut::ease(float t) const {
    return std::pow(t, 1.0f / m_rate);
}

}  // namespace eng
