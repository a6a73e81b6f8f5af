/*
 * Streams one Vorbis track through an OpenAL source by decoding it piece by piece into a ring of
 * buffers. start() fills and queues the ring; update() then takes back each played buffer, refills
 * it through fill() and queues it again, so it must be called often enough to keep ahead of the
 * playback. Once the decoder has ended, buffers are no longer refilled, and the track counts as
 * playing until the queue is empty.
 */
#include "engine/audio/MusicStream.h"

namespace eng {

bool MusicStream::create() {
    destroy();
    alGetError();
    alGenSources(1, &m_source);
    if (alGetError() != AL_NO_ERROR) {
        m_source = 0;
        return false;
    }
    alGenBuffers(kBufferCount, m_buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        // m_created is still false, so destroy() would skip this source: it is released here.
        alDeleteSources(1, &m_source);
        m_source = 0;
        m_buffers.fill(0);
        return false;
    }
    alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Room for one full stereo buffer, 8192 x 2 = 16384 samples, so fill() never has to grow it.
    m_scratch.assign(static_cast<std::size_t>(kBufferFrames) * 2, 0);
    m_created = true;
    return true;
}

void MusicStream::destroy() {
    if (!m_created) {
        return;
    }
    stop();
    alDeleteSources(1, &m_source);
    alDeleteBuffers(kBufferCount, m_buffers.data());
    m_source = 0;
    m_buffers.fill(0);
    m_created = false;
}

bool MusicStream::start(const unsigned char* data, std::size_t size, bool loop, float gain) {
    if (!m_created) {
        return false;
    }
    stop();
    if (!m_decoder.open(data, size)) {
        return false;
    }
    m_format = m_decoder.getChannels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    m_loop = loop;
    m_decoderEnded = false;
    m_framesDone = 0;
    int queued = 0;
    // A 10000-frame track that does not loop fills two slots, with 8192 and 1808 frames; the third
    // fill() returns false and ends the loop.
    for (int slot = 0; slot < kBufferCount && fill(slot); ++slot) {
        alSourceQueueBuffers(m_source, 1, &m_buffers[slot]);
        ++queued;
    }
    if (queued == 0) {
        m_decoder.close();
        return false;
    }
    alSourcef(m_source, AL_GAIN, gain);
    alSourcef(m_source, AL_PITCH, m_pitch);
    alSourcePlay(m_source);
    m_playing = true;
    m_paused = false;
    return true;
}

void MusicStream::stop() {
    if (!m_created) {
        return;
    }
    alSourceStop(m_source);
    // A stopped source has played every buffer: this takes them all back.
    alSourcei(m_source, AL_BUFFER, 0);
    m_decoder.close();
    m_playing = false;
    m_paused = false;
    m_framesDone = 0;
}

void MusicStream::setPitch(float factor) {
    m_pitch = factor;
    if (m_created) {
        alSourcef(m_source, AL_PITCH, factor);
    }
}

void MusicStream::setPaused(bool paused) {
    // Calling alSourcePlay on a playing source restarts it, so an unchanged state returns early.
    if (!m_playing || paused == m_paused) {
        return;
    }
    m_paused = paused;
    if (paused) {
        alSourcePause(m_source);
    } else {
        alSourcePlay(m_source);
    }
}

int MusicStream::slotOf(ALuint buffer) const {
    for (int slot = 0; slot < kBufferCount; ++slot) {
        if (m_buffers[slot] == buffer) {
            return slot;
        }
    }
    return -1;
}

bool MusicStream::fill(int slot) {
    if (m_decoderEnded) {
        return false;
    }
    const int channels = m_decoder.getChannels();
    int frames = 0;
    bool rewound = false;
    while (frames < kBufferFrames) {
        const int n = m_decoder.read(m_scratch.data() + frames * channels, kBufferFrames - frames);
        if (n > 0) {
            frames += n;
            // Data came, so another rewind is allowed: a looping 3000-frame track is rewound twice
            // within one buffer (3000 + 3000 + 2192).
            rewound = false;
            continue;
        }
        // A rewind that yields nothing again is an empty stream: stop there.
        if (!m_loop || rewound || !m_decoder.rewind()) {
            m_decoderEnded = true;
            break;
        }
        rewound = true;
    }
    if (frames == 0) {
        return false;
    }
    alBufferData(m_buffers[slot], m_format, m_scratch.data(),
                 static_cast<ALsizei>(frames * channels * static_cast<int>(sizeof(int16_t))),
                 m_decoder.getSampleRate());
    m_bufferFrames[slot] = frames;
    return true;
}

void MusicStream::update() {
    if (!m_playing) {
        return;
    }
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        const int slot = slotOf(buffer);
        if (slot < 0) {
            continue;
        }
        // Counted before fill(), which overwrites the slot's frame count.
        m_framesDone += m_bufferFrames[slot];
        if (fill(slot)) {
            alSourceQueueBuffers(m_source, 1, &buffer);
        }
    }
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // Pausing a source that has already run dry leaves it stopped; the m_paused test puts off the
    // restart or the end of the track until the music is resumed.
    if (state == AL_STOPPED && !m_paused) {
        ALint queued = 0;
        alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
        if (queued > 0) {
            // The frame loop stalled longer than the ring lasts: carry on.
            alSourcePlay(m_source);
        } else {
            m_playing = false;
            m_decoder.close();
        }
    }
}

double MusicStream::getTime() const {
    if (!m_playing || m_decoder.getSampleRate() == 0) {
        return 0.0;
    }
    ALint offset = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the front of the queue, and m_framesDone holds what was taken off it:
    // after three full buffers, 24576 + 1000 frames at 44100 Hz make about 0.58 s.
    return static_cast<double>(m_framesDone + offset) / m_decoder.getSampleRate();
}

}  // namespace eng
