#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>

namespace eng {

// One OpenAL device with its context made current: the machine's default
// output, or a loopback device whose mix is pulled by the caller (tests).
class OpenAlOutput {
public:
    OpenAlOutput() = default;
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // False when the machine has no sound output (no card, no server).
    bool openDefault();
    // Stereo 16-bit mix at `sampleRate`, rendered only by render().
    bool openLoopback(int sampleRate);
    void close();
    bool isOpen() const { return m_context != nullptr; }
    bool isLoopback() const { return m_render != nullptr; }

    // Stops or restarts the device's mixing as a whole. False when this
    // device cannot (no pause extension, or a loopback device).
    bool pauseDevice();
    bool resumeDevice();

    // Mixes `frames` stereo frames into `out`; false unless a loopback device.
    bool render(int16_t* out, int frames);

private:
    bool createContext(const ALCint* attributes);

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    LPALCRENDERSAMPLESSOFT m_render = nullptr;
};

}  // namespace eng
