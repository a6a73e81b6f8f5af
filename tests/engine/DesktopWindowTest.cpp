/*
 * Drives a real desktop window on SDL's offscreen video driver and checks how it turns SDL events
 * into touches, keys, background trips and saved placements. The fixture opens one window per test
 * and hooks its touch and key callbacks to append strings to a shared list. Helpers then build SDL
 * events and hand them straight to the window's handler, so a test compares the list with the
 * strings it expects. Only the run loop test sends an event through SDL's queue. The placement
 * test stands apart from the fixture, since it opens a new window for each saved position and
 * size.
 */
#include "engine/platform/desktop/DesktopWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/GLView.h"

namespace {

// A 400 x 568 window shows the 320 x 568 design at scale 1 with 40-pixel bars left and right.
class DesktopWindowTest : public ::testing::Test {
protected:
    // The driver must be chosen before the window opens, because SDL reads the variable when its
    // video part starts. A failed open is a fatal assertion, so the test body is then skipped
    // rather than run on a window that isn't there.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        eng::DesktopWindow::Options options;
        options.designSize = eng::Size(320, 568);
        options.windowSize = eng::Size(400, 568);
        options.vsync = false;
        ASSERT_TRUE(window.open(options));
        window.onTouchBegan = [this](int id, eng::Vec2 p) { record("began", id, p); };
        window.onTouchEnded = [this](int id, eng::Vec2 p) { record("ended", id, p); };
        window.onKeyPressed = [this](eng::KeyCode key) { recordKey("pressed", key); };
        window.onKeyReleased = [this](eng::KeyCode key) { recordKey("released", key); };
    }

    // Coordinates are cut towards zero to whole points, so the expected strings don't hang on
    // float formatting.
    void record(const char* what, int id, eng::Vec2 p) {
        events.push_back(std::string(what) + " " + std::to_string(id) + " " +
                         std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
    }

    // Expected strings are built with the same function as the recorded ones, so no test depends
    // on the numeric values of the key codes.
    static std::string keyEvent(const char* what, eng::KeyCode key) {
        return std::string(what) + " " + std::to_string(static_cast<int>(key));
    }
    void recordKey(const char* what, eng::KeyCode key) { events.push_back(keyEvent(what, key)); }

    // `which` tells a true mouse from the clicks SDL makes up for a finger, which carry
    // SDL_TOUCH_MOUSEID. Positions are window pixels with y growing downwards.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        window.handleEvent(e);
    }
    // SDL gives finger positions as fractions of the window, not pixels: 0.5, 0.5 in the 400 x 568
    // window is pixel 200, 284.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        window.handleEvent(e);
    }
    void key(Uint32 type, SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        window.handleEvent(e);
    }

    eng::DesktopWindow window;
    std::vector<std::string> events;
};

// Both values start at -1 because a failed query leaves its argument untouched, and a start of 0
// would then pass for a real answer.
TEST_F(DesktopWindowTest, TheFrameBufferHasNoDepthOrStencil) {
    GLint depth = -1;
    GLint stencil = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(stencil, 0);
}

// The 40-pixel bar is taken off x and y is flipped: pixel 40, 0 gives 40 - 40 = 0 and 568 - 0 =
// 568, while 10, 568 gives -30 and 0. A release outside the design area is still reported, and its
// position is not clamped to the area.
TEST_F(DesktopWindowTest, MouseClicksBecomeDesignPointTouches) {
    mouse(SDL_MOUSEBUTTONDOWN, 40, 0);  // upper-left corner of the design area
    mouse(SDL_MOUSEBUTTONUP, 10, 568);  // released in the left bar
    const std::vector<std::string> expected = {"began 0 0,568", "ended 0 -30,0"};
    EXPECT_EQ(events, expected);
}

// The touch is reported with id 0, not SDL's finger id 7. The release at 0.75, 1.0 is pixel 300,
// 568, which less the bar and flipped is 260, 0. Finger 8 leaves no trace, neither going down nor
// coming up, so its release must not end the touch of finger 7.
TEST_F(DesktopWindowTest, FingersAreOneTouchAndNotDoubledByMadeUpClicks) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, 200, 284, SDL_TOUCH_MOUSEID);  // SDL's copy of the finger
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);                    // a second finger: single touch
    finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    mouse(SDL_MOUSEBUTTONUP, 200, 284, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERUP, 7, 0.75f, 1.0f);
    const std::vector<std::string> expected = {"began 0 160,284", "ended 0 260,0"};
    EXPECT_EQ(events, expected);
}

// Both keys are sent with an unknown keysym, so they have to be recognised by scancode alone. A
// release is reported even though no press came before it.
TEST_F(DesktopWindowTest, EscapeAndBackAreKeyCodeSixOtherKeysNothing) {
    key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    key(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
    key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a);
    const std::vector<std::string> expected = {keyEvent("released", eng::KeyCode::Back),
                                               keyEvent("released", eng::KeyCode::Back)};
    EXPECT_EQ(events, expected);
}

// Digits are looked up by scancode and the letter by keysym. The pairs where the two disagree are
// what tell the lookups apart: scancode R with keysym p is P, but scancode P with keysym l is
// Unknown.
TEST_F(DesktopWindowTest, DigitsByTheirPlaceOnBothRowsLettersByTheLayout) {
    struct Case {
        SDL_Scancode code;
        SDL_Keycode sym;
        eng::KeyCode expected;
    };
    const Case cases[] = {
        {SDL_SCANCODE_1, SDLK_1, eng::KeyCode::Digit1},
        {SDL_SCANCODE_9, SDLK_9, eng::KeyCode::Digit9},
        {SDL_SCANCODE_0, SDLK_0, eng::KeyCode::Digit0},
        // A layout whose top row types symbols unshifted still types digits there.
        {SDL_SCANCODE_1, SDLK_AMPERSAND, eng::KeyCode::Digit1},
        {SDL_SCANCODE_KP_1, SDLK_KP_1, eng::KeyCode::Digit1},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, eng::KeyCode::Digit9},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, eng::KeyCode::Digit0},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, eng::KeyCode::Unknown},
        {SDL_SCANCODE_P, SDLK_p, eng::KeyCode::P},
        // P where a layout puts it, not where QWERTY does.
        {SDL_SCANCODE_R, SDLK_p, eng::KeyCode::P},
        {SDL_SCANCODE_P, SDLK_l, eng::KeyCode::Unknown},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, eng::KeyCode::Back},
    };
    for (const Case& c : cases) {
        SDL_Keysym keysym{};
        keysym.scancode = c.code;
        keysym.sym = c.sym;
        EXPECT_EQ(eng::DesktopWindow::translateKey(keysym), c.expected)
            << SDL_GetScancodeName(c.code) << " / " << c.sym;
    }
}

// Repeats are told apart by SDL's repeat flag, which is 1 on the second and third key-down. An
// unmapped key such as A adds nothing, not even an event with the Unknown code.
TEST_F(DesktopWindowTest, AHeldKeyIsPressedOnceAndReleasedOnce) {
    key(SDL_KEYDOWN, SDL_SCANCODE_5, SDLK_5);
    key(SDL_KEYDOWN, SDL_SCANCODE_5, SDLK_5, 1);  // the system's repeats while held
    key(SDL_KEYDOWN, SDL_SCANCODE_5, SDLK_5, 1);
    key(SDL_KEYUP, SDL_SCANCODE_5, SDLK_5);
    key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);  // not a key of the game
    const std::vector<std::string> expected = {keyEvent("pressed", eng::KeyCode::Digit5),
                                               keyEvent("released", eng::KeyCode::Digit5)};
    EXPECT_EQ(events, expected);
}

TEST_F(DesktopWindowTest, MinimisingIsTheBackgroundAndRunDrawsNothingMeanwhile) {
    int background = 0;
    int foreground = 0;
    window.onEnterBackground = [&] { ++background; };
    window.onEnterForeground = [&] { ++foreground; };
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    window.handleEvent(e);
    // The same event again must not count as a second trip to the background.
    window.handleEvent(e);
    EXPECT_TRUE(window.isMinimised());
    EXPECT_EQ(background, 1);

    // While minimised run() waits; the restore below arrives through the queue and only then
    // frames are drawn.
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    // SDL copies the event into its queue, so the window sees the restore only once run() reads
    // the queue.
    SDL_PushEvent(&e);
    int frames = 0;
    int draws = 0;
    window.setPaced(false);
    // The first callback steps and returns whether to go on. It returns true at frames 1 and 2 and
    // false at 3, so there are three steps but two draws. Stepping before the restore was handled
    // would fail the check inside it.
    window.run(
        [&] {
            EXPECT_FALSE(window.isMinimised());
            return ++frames < 3;
        },
        [&](bool) { return ++draws > 0; });
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(draws, 2) << "the step that ends the run is not drawn";
    EXPECT_EQ(foreground, 1);
}

TEST_F(DesktopWindowTest, LosingTheFocusIsTheBackgroundOnlyWhenTheOwnerSaysSo) {
    int background = 0;
    int foreground = 0;
    bool counts = false;
    window.onEnterBackground = [&] { ++background; };
    window.onEnterForeground = [&] { ++foreground; };
    // The callback captures `counts` by reference, so one handler gives both answers as the test
    // flips the flag.
    window.onFocusLost = [&] { return counts; };
    auto windowEvent = [this](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        window.handleEvent(e);
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(background, 0) << "the owner said it does not count";

    // From here the window is away while it is unfocused or minimised, and only the first cause to
    // arrive and the last to go are reported. Focus lost gives background 1, minimising adds
    // nothing, restoring is not enough, and regaining the focus gives foreground 1.
    counts = true;
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(window.isInBackground());
    // Minimising an unfocused window is still the one trip.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(window.isInBackground()) << "away until the focus returns";
    // Zero here also shows that the earlier focus gain, after a loss that didn't count, reported
    // no return.
    EXPECT_EQ(foreground, 0);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(window.isInBackground());
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);

    // Minimised, the window loses the focus too; restored, it comes back once.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(background, 2);
    EXPECT_EQ(foreground, 2);
}

// The toggle happens on a fresh key-down. The repeat changes nothing, and only the second true
// press leaves full screen. While full screen, the placement still carries the windowed size, so a
// placement saved then can bring the window back at that size.
TEST_F(DesktopWindowTest, F11TogglesFullScreenAndBackToTheSameWindow) {
    const eng::WindowPlacement windowed = window.getPlacement();
    key(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11);
    EXPECT_TRUE(window.isFullscreen());
    key(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11, 1);  // held: no flicker
    EXPECT_TRUE(window.isFullscreen());
    const eng::WindowPlacement full = window.getPlacement();
    EXPECT_TRUE(full.fullscreen);
    EXPECT_EQ(full.width, windowed.width) << "the windowed size is kept";
    EXPECT_EQ(full.height, windowed.height);
    key(SDL_KEYUP, SDL_SCANCODE_F11, SDLK_F11);
    key(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11);
    EXPECT_FALSE(window.isFullscreen());
    const eng::WindowPlacement back = window.getPlacement();
    EXPECT_FALSE(back.fullscreen);
    EXPECT_EQ(back.width, windowed.width);
    EXPECT_EQ(back.height, windowed.height);
    EXPECT_TRUE(events.empty()) << "F11 is the window's own key";
}

// A size that fits no display (a damaged or edited file) gives way to the default size.
TEST(DesktopWindowPlacement, AWindowOpensWhereItWasUnlessThatIsOnNoDisplay) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // `last` holds x, y, width, height and the full screen flag. Size and place are judged apart:
    // a window lost off every display keeps its size, but one with a refused size keeps neither.
    struct Case {
        eng::WindowPlacement last;
        bool keepsPlace;
        bool keepsSize = true;
    };
    // One bad dimension is enough to refuse both: 5000 x 300 falls back to the default width and
    // height, though 300 alone would fit.
    const Case cases[] = {
        {{50, 60, 300, 500, false}, true},
        {{50, 60, 300, 500, true}, true},
        {{-5000, 60, 300, 500, false}, false},  // that display is gone
        {{0, 0, 100000, 100000, false}, false, false},
        {{50, 60, 5000, 300, false}, false, false},
        {{50, 60, 1, 1, false}, false, false},
    };
    for (const Case& c : cases) {
        eng::DesktopWindow window;
        eng::DesktopWindow::Options options;
        options.designSize = eng::Size(320, 568);
        options.vsync = false;
        options.placement = c.last;
        ASSERT_TRUE(window.open(options));
        const eng::WindowPlacement now = window.getPlacement();
        SCOPED_TRACE(testing::Message() << c.last.width << " x " << c.last.height);
        if (c.keepsSize) {
            EXPECT_EQ(now.width, c.last.width);
            EXPECT_EQ(now.height, c.last.height);
            EXPECT_EQ(now.fullscreen, c.last.fullscreen);
        } else {
            // The default size is worked out from the height of the first display, which can be
            // asked for only now that opening the window has started SDL's video part.
            SDL_DisplayMode mode;
            ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
            const eng::Size byDefault =
                eng::GLView::defaultWindowSize(options.designSize, static_cast<float>(mode.h));
            EXPECT_EQ(now.width, static_cast<int>(byDefault.width));
            EXPECT_EQ(now.height, static_cast<int>(byDefault.height));
        }
        // Losing the place means that at least one coordinate differs, not that both do.
        EXPECT_EQ(now.x == c.last.x && now.y == c.last.y, c.keepsPlace);
    }
}

}  // namespace
