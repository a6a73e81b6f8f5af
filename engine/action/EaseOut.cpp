/*
 * Raises progress to the inverse rate: with rate 2, 0.25 becomes 0.5.
 */
#include "engine/action/EaseOut.h"

#include "engine/core/PortableMath.h"

namespace eng {

float EaseOut::ease(float t) const {
    return static_cast<float>(PortableMath::pow(t, 1.0f / m_rate));
}

}  // namespace eng
