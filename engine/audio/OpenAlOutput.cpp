#include "engine/audio/OpenAlOutput.h"

#include <dlfcn.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Looking for a device on a machine without a sound card makes OpenAL Soft and the ALSA library
// below it print a dozen lines of their own. The game says it once itself, so unless the log is
// verbose both are kept quiet: OpenAL Soft by its log level (read at its first call), ALSA
// through its error handler, set on the library OpenAL Soft will load (if it is there at all).
#ifndef __EMSCRIPTEN__
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void quietDeviceSearch() {
    if (isLogVerbose()) {
        return;
    }
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifndef __EMSCRIPTEN__
    // (A browser's OpenAL is Web Audio: no ALSA to quieten, and no dlopen.)
    static const bool alsaQuiet = [] {
        // Kept loaded for the rest of the process, as OpenAL Soft keeps it.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (alsa == nullptr) {
            return false;
        }
        auto setHandler =
            reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        return setHandler != nullptr && setHandler(ignoreAlsaError) == 0;
    }();
    (void)alsaQuiet;
#endif
}

}  // namespace

OpenAlOutput::~OpenAlOutput() {
    close();
}

bool OpenAlOutput::openDefault() {
    close();
    quietDeviceSearch();
    m_device = alcOpenDevice(nullptr);
    return m_device != nullptr && createContext(nullptr);
}

bool OpenAlOutput::openLoopback(int sampleRate) {
    close();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        return false;
    }
    auto openLoopbackDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopbackDevice == nullptr || isFormatSupported == nullptr || render == nullptr) {
        return false;
    }
    m_device = openLoopbackDevice(nullptr);
    if (m_device == nullptr ||
        !isFormatSupported(m_device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        close();
        return false;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    if (!createContext(attributes)) {
        return false;
    }
    m_render = render;
    return true;
}

bool OpenAlOutput::createContext(const ALCint* attributes) {
    m_context = alcCreateContext(m_device, attributes);
    if (m_context == nullptr || alcMakeContextCurrent(m_context) == ALC_FALSE) {
        close();
        return false;
    }
    return true;
}

void OpenAlOutput::close() {
    if (m_context != nullptr) {
        if (alcGetCurrentContext() == m_context) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(m_context);
        m_context = nullptr;
    }
    if (m_device != nullptr) {
        alcCloseDevice(m_device);
        m_device = nullptr;
    }
    m_render = nullptr;
}

bool OpenAlOutput::pauseDevice() {
    if (m_device == nullptr || isLoopback() ||
        !alcIsExtensionPresent(m_device, "ALC_SOFT_pause_device")) {
        return false;
    }
    auto pause =
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(m_device, "alcDevicePauseSOFT"));
    if (pause == nullptr) {
        return false;
    }
    alcGetError(m_device);
    pause(m_device);
    return alcGetError(m_device) == ALC_NO_ERROR;
}

bool OpenAlOutput::resumeDevice() {
    if (m_device == nullptr || isLoopback() ||
        !alcIsExtensionPresent(m_device, "ALC_SOFT_pause_device")) {
        return false;
    }
    auto resume =
        reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(m_device, "alcDeviceResumeSOFT"));
    if (resume == nullptr) {
        return false;
    }
    alcGetError(m_device);
    resume(m_device);
    return alcGetError(m_device) == ALC_NO_ERROR;
}

bool OpenAlOutput::render(int16_t* out, int frames) {
    if (m_render == nullptr || out == nullptr || frames <= 0) {
        return false;
    }
    m_render(m_device, out, frames);
    return true;
}

}  // namespace eng
