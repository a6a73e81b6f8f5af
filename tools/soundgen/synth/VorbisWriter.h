#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/synth/StereoBuffer.h"

namespace sg {

// Encodes samples to an Ogg Vorbis file (variable bit rate at a quality level,
// -0.1 smallest .. 1.0 best).
class VorbisWriter {
public:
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
