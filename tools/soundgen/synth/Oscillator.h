#pragma once

namespace sg {

enum class Wave { Sine, Saw, Square, Triangle };

// Phase-accumulating oscillator. Saw and square are band-limited with
// polynomial step corrections so high notes do not alias into hiss.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : m_phase(phase) {}
    // One sample at `freq` Hz; `pulseWidth` applies to the square only.
    float next(Wave wave, double freq, double sampleRate, double pulseWidth = 0.5);
    // Sine with phase modulation (for bells and electric pianos).
    float nextPm(double freq, double sampleRate, double modulation);
    double phase() const { return m_phase; }

private:
    double m_phase;
};

}  // namespace sg
