/*
 * Turns cutoff and resonance into coefficients, then filters sample by sample with two states kept
 * between calls; set must come first, since m_a1 to m_a3 start at zero.
 */
#include "tools/soundgen/synth/SvFilter.h"

#include <algorithm>
#include <cmath>

namespace sg {

void SvFilter::set(double cutoff, double resonance, double sampleRate) {
    // Staying below half the sample rate keeps the tangent finite and positive: at 44100 the
    // cutoff stops at 19845.
    const double fc = std::clamp(cutoff, 20.0, sampleRate * 0.45);
    m_g = std::tan(3.141592653589793 * fc / sampleRate);
    m_k = 2.0 - 1.95 * std::clamp(resonance, 0.0, 1.0);
    m_a1 = 1.0 / (1.0 + m_g * (m_g + m_k));
    m_a2 = m_g * m_a1;
    m_a3 = m_g * m_a2;
}

SvFilter::Out SvFilter::process(float in) {
    const double v3 = in - m_ic2;
    const double v1 = m_a1 * m_ic1 + m_a2 * v3;
    const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    const double high = in - m_k * v1 - v2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(high)};
}

}  // namespace sg
