#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace sg {

// What tells one track from another by ear, measured on its samples: the pitch classes it
// dwells on, the key they point to, and how its loudness moves over time.
class MusicFeatures {
public:
    using Chroma = std::array<double, 12>;  // C, C#, ... B; sums to 1

    struct Key {
        int tonic = 0;  // pitch class
        bool minor = false;
        double fit = 0.0;  // correlation with the key's profile
        std::string name() const;
    };

    // Energy of each pitch class over the whole signal, from the spectrum between 65 Hz and
    // 2 kHz, where the harmony sits (below it the kick's thump, above it the hats' hiss).
    static Chroma chroma(const std::vector<float>& s, int sampleRate);
    // The major or minor key whose tonal profile the chroma follows best.
    static Key key(const Chroma& c);
    // Loudness in dB of each consecutive `seconds` of the signal.
    static std::vector<double> energyCurve(const std::vector<float>& s, int sampleRate,
                                           double seconds);
    // The quietest stretch of an energy curve in 2-second windows (three windows long), and
    // how far below the curve's median it lies: where a track takes its breath.
    struct Lull {
        double seconds = 0.0;  // its start
        double depthDb = 0.0;
    };
    static Lull lull(const std::vector<double>& curve, double windowSeconds = 2.0);
    // The pulse of the onsets, in beats per minute: their strongest period between 60 and 200,
    // leaning towards the moderate tempi people tap most readily. It hears a tempo feel, so it
    // may give half or double the written tempo (a half-time beat), or two thirds of it (a
    // dotted kick pattern).
    static double tempo(const std::vector<float>& s, int sampleRate);
    // Pearson correlation of two equally long series (0 when either is flat).
    static double correlation(const double* a, const double* b, size_t n);
    static double median(std::vector<double> v);
};

}  // namespace sg
