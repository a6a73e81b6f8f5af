#include "engine/action/EaseIn.h"

#include <cmath>

namespace eng {

float EaseIn::ease(float t) const {
    return std::pow(t, m_rate);
}

}  // namespace eng
