#pragma once

#include <string>
#include <vector>

namespace sg {

// Reads an Ogg Vorbis file back the way the game will (stb_vorbis).
class OggDecoder {
public:
    struct Audio {
        int channels = 0;
        int sampleRate = 0;
        std::vector<std::vector<float>> samples;  // one vector per channel
        size_t frames() const { return samples.empty() ? 0 : samples.front().size(); }
    };
    // False when the file is missing or not a valid stream.
    static bool decode(const std::string& path, Audio& out);
};

}  // namespace sg
