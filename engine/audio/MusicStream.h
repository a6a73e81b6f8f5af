#pragma once

#include <AL/al.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/VorbisDecoder.h"

namespace eng {

// Music decoded while it plays: one OpenAL source fed from a small ring of
// buffers that update() refills. A looping track goes back to its first sample
// inside the buffer being filled, so the loop has no gap.
class MusicStream {
public:
    static constexpr int kBufferCount = 4;
    static constexpr int kBufferFrames = 8192;

    // Needs a current OpenAL context. False when the source cannot be made.
    bool create();
    void destroy();

    // Starts the Vorbis stream in `data` from its beginning; the bytes must
    // stay alive until stop() or the next start(). False for undecodable data.
    bool start(const unsigned char* data, std::size_t size, bool loop, float gain);
    void stop();
    // The pitch factor of the playing track and every later one; 1 is normal.
    void setPitch(float factor);
    void setPaused(bool paused);
    // Refills the buffers that have been played; no allocation.
    void update();

    // True from start() until stop() or the end of a track that does not loop.
    bool isPlaying() const { return m_playing; }
    // Seconds of the track played since it started (loops included).
    double getTime() const;

private:
    // Decodes the next piece into `buffer`; false when nothing is left.
    bool fill(int slot);
    int slotOf(ALuint buffer) const;

    ALuint m_source = 0;
    std::array<ALuint, kBufferCount> m_buffers{};
    std::array<int, kBufferCount> m_bufferFrames{};
    std::vector<int16_t> m_scratch;
    VorbisDecoder m_decoder;
    ALenum m_format = AL_FORMAT_MONO16;
    long long m_framesDone = 0;  // frames of buffers already played and taken back
    float m_pitch = 1.0f;
    bool m_created = false;
    bool m_playing = false;
    bool m_loop = false;
    bool m_decoderEnded = false;
    bool m_paused = false;
};

}  // namespace eng
