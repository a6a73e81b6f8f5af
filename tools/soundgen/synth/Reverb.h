#pragma once

#include <vector>

#include "tools/soundgen/synth/StereoBuffer.h"

namespace sg {

// Small room/hall reverb: parallel damped feedback combs into series all-passes,
// with slightly different delay lengths per side for width.
class Reverb {
public:
    // `size` 0..1 scales the delay lengths, `decay` 0..1 the comb feedback,
    // `damping` 0..1 the high-frequency loss per pass.
    Reverb(float size, float decay, float damping);
    // Renders the wet signal of a mono input; the output is as long as the input.
    StereoBuffer process(const std::vector<float>& in);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };
    float comb(Comb& c, float in);
    static float allPass(AllPass& a, float in);

    std::vector<Comb> m_combs[2];
    std::vector<AllPass> m_allPasses[2];
    float m_feedback;
    float m_damping;
};

}  // namespace sg
