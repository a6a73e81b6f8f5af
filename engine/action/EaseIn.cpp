/*
 * Raises progress to the rate: with rate 2, 0.5 becomes 0.25.
 */
#include "engine/action/EaseIn.h"

#include "engine/core/PortableMath.h"

namespace eng {

float EaseIn::ease(float t) const {
    return static_cast<float>(PortableMath::pow(t, m_rate));
}

}  // namespace eng
