#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct stb_vorbis;

namespace eng {

// Decodes Ogg Vorbis held in memory to interleaved 16-bit samples, either all
// at once (effects) or a piece at a time (streamed music). Only mono and
// stereo streams are accepted, the two layouts the mixer takes.
class VorbisDecoder {
public:
    VorbisDecoder() = default;
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    // The bytes must stay alive and unchanged until close(). False for data
    // that is not a mono or stereo Vorbis stream.
    bool open(const unsigned char* data, std::size_t size);
    void close();
    bool isOpen() const { return m_vorbis != nullptr; }

    int getChannels() const { return m_channels; }
    int getSampleRate() const { return m_sampleRate; }

    // Decodes up to `frames` frames into `out` (frames x channels samples);
    // returns the frames written, 0 at the end of the stream.
    int read(int16_t* out, int frames);
    // Back to the first sample, for a loop.
    bool rewind();

    // What is wrong with the Ogg framing of a file, or "" when it is whole: every page in
    // place with its checksum right, the last one ending the stream. The decoder itself plays
    // a file cut short or with damaged pages without a word (noise, or a track that stops).
    static std::string describeDamage(const unsigned char* data, std::size_t size);

    // The whole stream at once; false (and `pcm` emptied) for bad data.
    static bool decodeAll(const unsigned char* data, std::size_t size, std::vector<int16_t>& pcm,
                          int& channels, int& sampleRate);

private:
    stb_vorbis* m_vorbis = nullptr;
    int m_channels = 0;
    int m_sampleRate = 0;
};

}  // namespace eng
