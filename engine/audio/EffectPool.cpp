/*
 * Plays decoded buffers through a fixed set of sources, made by create() and reused until
 * destroy(). play() takes a voice from chooseVoice() and marks it busy; the mark stays until
 * update() or stopAll() clears it, even if the sound has ended by itself, so the code also asks
 * OpenAL through isSounding(). The pool owns its sources but not the buffers it is given. Before a
 * successful create(), playing, pausing and stopping do nothing.
 */
#include "engine/audio/EffectPool.h"

namespace eng {

bool EffectPool::create() {
    destroy();
    std::array<ALuint, kSourceCount> sources{};
    // Clears any older error, so that the check below sees only the result of alGenSources.
    alGetError();
    alGenSources(kSourceCount, sources.data());
    if (alGetError() != AL_NO_ERROR) {
        return false;
    }
    for (int i = 0; i < kSourceCount; ++i) {
        m_voices[i] = Voice{};
        m_voices[i].source = sources[i];
        // Effects are not placed in space: they sound from the listener.
        alSourcei(sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
    }
    m_created = true;
    return true;
}

void EffectPool::destroy() {
    if (!m_created) {
        return;
    }
    for (Voice& voice : m_voices) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
        voice = Voice{};
    }
    m_created = false;
}

bool EffectPool::isSounding(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A paused effect still counts: otherwise its source would pass for a free one and the effect
    // could not resume.
    return state == AL_PLAYING || state == AL_PAUSED;
}

EffectPool::Voice& EffectPool::chooseVoice() {
    Voice* oldest = &m_voices[0];
    for (Voice& voice : m_voices) {
        if (!voice.busy || !isSounding(voice.source)) {
            return voice;
        }
        // Serial distance, so that wrapping the counter keeps the order.
        if (m_serial - voice.startSerial > m_serial - oldest->startSerial) {
            // With m_serial at 2, a voice started at 4294967295 is 3 away and one started at 1 is
            // 1 away, so the first is the older.
            oldest = &voice;
        }
    }
    return *oldest;
}

void EffectPool::play(ALuint buffer, float gain, bool loop) {
    if (!m_created || buffer == 0) {
        return;
    }
    Voice& voice = chooseVoice();
    // OpenAL refuses a new buffer on a playing or paused source, so the source is stopped first.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice.source, AL_GAIN, gain);
    alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice.source);
    voice.busy = true;
    // A mark left by the voice's previous effect would make setPaused(false) play this one again
    // from its start.
    voice.pausedHere = false;
    voice.startSerial = ++m_serial;
}

void EffectPool::stopAll() {
    if (!m_created) {
        return;
    }
    for (Voice& voice : m_voices) {
        alSourceStop(voice.source);
        voice.busy = false;
        voice.pausedHere = false;
    }
}

void EffectPool::setPaused(bool paused) {
    if (!m_created) {
        return;
    }
    for (Voice& voice : m_voices) {
        if (paused) {
            ALint state = AL_STOPPED;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                alSourcePause(voice.source);
                voice.pausedHere = true;
            }
        } else if (voice.pausedHere) {
            alSourcePlay(voice.source);
            voice.pausedHere = false;
        }
    }
}

void EffectPool::update() {
    if (!m_created) {
        return;
    }
    for (Voice& voice : m_voices) {
        if (voice.busy && !isSounding(voice.source)) {
            voice.busy = false;
            voice.pausedHere = false;
        }
    }
}

int EffectPool::getActiveCount() const {
    if (!m_created) {
        return 0;
    }
    int count = 0;
    for (const Voice& voice : m_voices) {
        if (voice.busy && isSounding(voice.source)) {
            ++count;
        }
    }
    return count;
}

}  // namespace eng
