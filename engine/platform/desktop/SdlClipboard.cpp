/*
 * Copies text through SDL once isSessionClipboard has approved the current video driver. setText
 * asks again on each call, so a copy tried before video is up fails without a log line, while an
 * error from SDL itself is logged.
 */
#include "engine/platform/desktop/SdlClipboard.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Drivers that draw without a desktop session, so nothing outside the process sees their
// clipboard.
constexpr const char* kSessionlessDrivers[] = {"offscreen", "dummy", "evdev"};
}  // namespace

bool SdlClipboard::isSessionClipboard() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    // Names must match exactly; a driver not in the list counts as a session one.
    for (const char* sessionless : kSessionlessDrivers) {
        if (std::strcmp(driver, sessionless) == 0) {
            return false;
        }
    }
    return true;
}

bool SdlClipboard::setText(const std::string& text) {
    if (!isSessionClipboard()) {
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log("clipboard: could not copy (%s)", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
