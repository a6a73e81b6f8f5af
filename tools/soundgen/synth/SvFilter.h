#pragma once

namespace sg {

// State-variable filter (trapezoidal integration): stable at any cutoff, with
// low-, band- and high-pass outputs from one state.
class SvFilter {
public:
    struct Out {
        float low;
        float band;
        float high;
    };
    // `resonance` 0..1 (1 is close to self-oscillation).
    void set(double cutoff, double resonance, double sampleRate);
    Out process(float in);
    float lowPass(float in) { return process(in).low; }
    float highPass(float in) { return process(in).high; }
    float bandPass(float in) { return process(in).band; }

private:
    double m_g = 0.1;
    double m_k = 1.4;
    double m_a1 = 0.0;
    double m_a2 = 0.0;
    double m_a3 = 0.0;
    double m_ic1 = 0.0;
    double m_ic2 = 0.0;
};

}  // namespace sg
