#include "tools/soundgen/synth/Adsr.h"

#include <cmath>

namespace sg {

float Adsr::held(double t) const {
    if (t < m_attack) {
        return static_cast<float>(t / m_attack);
    }
    const double d = t - m_attack;
    // Exponential decay towards the sustain level sounds more natural than a ramp.
    return m_sustain + (1.0f - m_sustain) * static_cast<float>(std::exp(-4.0 * d / m_decay));
}

float Adsr::level(double t, double gate) const {
    if (t < 0.0) {
        return 0.0f;
    }
    if (t < gate) {
        return held(t);
    }
    const double r = t - gate;
    if (r >= m_release) {
        return 0.0f;
    }
    const float start = held(gate);
    // Linear-in-amplitude fade with a squared shape: quick at first, no step at the end.
    const float x = 1.0f - static_cast<float>(r / m_release);
    return start * x * x;
}

}  // namespace sg
