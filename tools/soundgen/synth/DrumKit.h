#pragma once

#include <cstdint>
#include <vector>

namespace sg {

enum class Drum { Kick, Snare, Clap, ClosedHat, OpenHat, Rim, Crash, Riser, Tom };

// Synthesised drum voices. Each hit is rendered once per kit (with a fixed seed)
// and reused, so every kick of a track is the same kick.
class DrumKit {
public:
    struct Params {
        float kickPitch = 52.0f;  // Hz the kick settles on
        float kickSweep = 3.5f;   // start pitch as a multiple of that
        float kickDecay = 0.32f;  // seconds
        float kickClick = 0.5f;
        float kickDrive = 0.3f;
        float snareTone = 190.0f;
        float snareNoise = 0.7f;  // noise share 0..1
        float snareDecay = 0.16f;
        float snareCutoff = 5200.0f;
        float hatCutoff = 8000.0f;
        float hatDecay = 0.045f;
        float openHatDecay = 0.28f;
        float clapSpread = 0.011f;  // seconds between the clap's bursts
        float tomPitch = 110.0f;
    };

    DrumKit(const Params& params, uint64_t seed);
    // A riser is as long as it is asked to be; the rest have their own lengths.
    const std::vector<float>& hit(Drum drum) const;
    static std::vector<float> riser(double seconds, uint64_t seed);

private:
    std::vector<float> kick(const Params& p) const;
    std::vector<float> snare(const Params& p, uint64_t seed) const;
    std::vector<float> clap(const Params& p, uint64_t seed) const;
    std::vector<float> hat(const Params& p, double decay, uint64_t seed) const;
    std::vector<float> rim(const Params& p) const;
    std::vector<float> crash(const Params& p, uint64_t seed) const;
    std::vector<float> tom(const Params& p) const;

    std::vector<std::vector<float>> m_hits;
};

}  // namespace sg
