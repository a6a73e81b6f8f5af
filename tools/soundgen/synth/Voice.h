#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/soundgen/synth/Patch.h"

namespace sg {

// Renders single notes of a patch.
class Voice {
public:
    // A note of `gate` seconds at `freq` Hz with velocity 0..1, into a mono or
    // left/right pair of buffers (whose length covers the release). `seed`
    // fixes the unison phases and noise so renders repeat exactly.
    static void render(const Patch& patch, double freq, float velocity, double gate, uint64_t seed,
                       std::vector<float>& left, std::vector<float>& right);
    static std::vector<float> renderMono(const Patch& patch, double freq, float velocity,
                                         double gate, uint64_t seed);
    static double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
};

}  // namespace sg
