#pragma once

#include <AL/al.h>

#include <array>

namespace eng {

// A few OpenAL sources that sound effects share, so that several effects can
// overlap. When every source is busy the effect started longest ago gives way.
class EffectPool {
public:
    static constexpr int kSourceCount = 8;

    // Needs a current OpenAL context. False when the sources cannot be made.
    bool create();
    void destroy();

    // Starts `buffer` on a free (or the oldest) source.
    void play(ALuint buffer, float gain, bool loop);
    void stopAll();
    // Pauses what is sounding now, or resumes what this pool paused. Effects
    // started while paused are heard (menus on a paused game still answer taps).
    void setPaused(bool paused);
    // Frees the sources whose effect has ended.
    void update();

    int getActiveCount() const;

private:
    struct Voice {
        ALuint source = 0;
        unsigned int startSerial = 0;
        bool busy = false;
        bool pausedHere = false;
    };

    static bool isSounding(ALuint source);
    Voice& chooseVoice();

    std::array<Voice, kSourceCount> m_voices{};
    unsigned int m_serial = 0;
    bool m_created = false;
};

}  // namespace eng
