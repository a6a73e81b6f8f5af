/*
 * Produces one sample per call from a phase kept in cycles, wrapped to 0..1 after each step. Both
 * methods read the phase before advancing it and share it, so switching between them continues the
 * same cycle.
 */
#include "tools/soundgen/synth/Oscillator.h"

#include <cmath>

namespace sg {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Correction for a unit step at phase 0, spread over one sample each side.
double polyBlep(double t, double dt) {
    // Runs from -1 at the step to 0 one sample later; the branch below mirrors it before the step.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::next(Wave wave, double freq, double sampleRate, double pulseWidth) {
    const double dt = freq / sampleRate;
    const double t = m_phase;
    double out = 0.0;
    switch (wave) {
        case Wave::Sine:
            out = std::sin(kTwoPi * t);
            break;
        case Wave::Saw:
            out = 2.0 * t - 1.0 - polyBlep(t, dt);
            break;
        case Wave::Square: {
            out = t < pulseWidth ? 1.0 : -1.0;
            out += polyBlep(t, dt);
            // Shifts the phase so the falling edge sits at 0, where the same correction applies
            // with opposite sign.
            double t2 = t + 1.0 - pulseWidth;
            t2 -= std::floor(t2);
            out -= polyBlep(t2, dt);
            break;
        }
        case Wave::Triangle:
            // Has corners but no jumps, so it needs no step correction.
            out = 4.0 * std::fabs(t - 0.5) - 1.0;
            break;
    }
    m_phase += dt;
    m_phase -= std::floor(m_phase);
    return static_cast<float>(out);
}

float Oscillator::nextPm(double freq, double sampleRate, double modulation) {
    // Modulation is in radians and never enters the stored phase, so it cannot make the pitch
    // drift.
    const float out = static_cast<float>(std::sin(kTwoPi * m_phase + modulation));
    m_phase += freq / sampleRate;
    m_phase -= std::floor(m_phase);
    return out;
}

}  // namespace sg
