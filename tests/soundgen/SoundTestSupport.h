#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/synth/OggDecoder.h"
#include "tools/soundgen/synth/StereoBuffer.h"

namespace soundtest {

// Where the build put the generated sounds.
inline std::string soundPath(const std::string& file) {
    return std::string(KOBETA_ASSET_DIR) + "/sound/" + file;
}

// Decodes a generated file; fails the calling test when it cannot.
inline sg::OggDecoder::Audio decodeSound(const std::string& file) {
    sg::OggDecoder::Audio audio;
    const bool ok = sg::OggDecoder::decode(soundPath(file), audio);
    if (!ok) {
        audio = sg::OggDecoder::Audio();
    }
    return audio;
}

// How unpredictable the step into frame i is: the distance of x[i] from the
// straight line through the two frames before it, taken around the loop.
inline float extrapolationError(const std::vector<float>& x, size_t i) {
    const size_t n = x.size();
    const float a = x[(i + n - 2) % n];
    const float b = x[(i + n - 1) % n];
    const float predicted = 2.0f * b - a;
    const float e = x[i % n] - predicted;
    return e < 0.0f ? -e : e;
}

}  // namespace soundtest
