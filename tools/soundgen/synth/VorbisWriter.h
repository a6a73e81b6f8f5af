#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/synth/StereoBuffer.h"

namespace sg {

// Encodes samples to an Ogg Vorbis file (variable bit rate at a quality level,
// -0.1 smallest .. 1.0 best).
class VorbisWriter {
public:
    // A stream that starts at full swing comes out of the codec with a step at its first
    // sample; one that fades in over a few milliseconds (longer for dense music than for a
    // short effect) comes out starting at silence. A raised-cosine fade.
    static void fadeIn(std::vector<float>& samples, double seconds);

    static bool writeStereo(const std::string& path, const StereoBuffer& audio, float quality,
                            const std::string& title);
    static bool writeMono(const std::string& path, const std::vector<float>& audio, float quality,
                          const std::string& title);

private:
    static bool write(const std::string& path,
                      const std::vector<const std::vector<float>*>& channels, float quality,
                      const std::string& title);
};

}  // namespace sg
