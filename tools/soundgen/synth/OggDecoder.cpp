/*
 * Decodes a whole Vorbis file into memory, pulling interleaved chunks from stb_vorbis and
 * splitting them into one float vector per channel. The output is cleared first, so a failed open
 * leaves it empty.
 */
#include "tools/soundgen/synth/OggDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace sg {

bool OggDecoder::decode(const std::string& path, Audio& out) {
    out = Audio();
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (v == nullptr) {
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.samples.assign(static_cast<size_t>(info.channels), {});
    // Used only to reserve memory; the read loop below decides how many frames there really are.
    const unsigned int expected = stb_vorbis_stream_length_in_samples(v);
    for (auto& c : out.samples) {
        c.reserve(expected);
    }
    constexpr int kChunk = 4096;
    std::vector<float> chunk(static_cast<size_t>(kChunk * info.channels));
    for (;;) {
        // Takes the buffer size in floats but returns frames per channel, with 0 at the end of the
        // stream.
        const int n = stb_vorbis_get_samples_float_interleaved(v, info.channels, chunk.data(),
                                                               static_cast<int>(chunk.size()));
        if (n <= 0) {
            break;
        }
        for (int i = 0; i < n; ++i) {
            for (int c = 0; c < info.channels; ++c) {
                // In stereo, the right sample of frame 5 is at 5 * 2 + 1 = 11.
                out.samples[static_cast<size_t>(c)].push_back(
                    chunk[static_cast<size_t>(i * info.channels + c)]);
            }
        }
    }
    stb_vorbis_close(v);
    return out.frames() > 0;
}

}  // namespace sg
