// The desktop clipboard counts only where other programs can paste from it: with no video up, or
// on a driver without a desktop session, a copy fails instead of landing where nobody can read it.
#include "engine/platform/desktop/SdlClipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SdlClipboardTest, ACopyWithoutADesktopSessionFails) {
    eng::SdlClipboard clipboard;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        EXPECT_FALSE(clipboard.setText("before any window"));
    }

    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL itself would keep the text inside this process and call it copied.
    EXPECT_FALSE(eng::SdlClipboard::isSessionClipboard());
    EXPECT_FALSE(clipboard.setText("offscreen"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
