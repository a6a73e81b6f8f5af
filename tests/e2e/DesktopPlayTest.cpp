// A practice game in a desktop window (the offscreen video driver), driven by SDL events pushed
// into the window's queue: the path a player's keyboard and window manager take.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"
#include "game/app/CTilvApplication.h"
#include "game/app/CTilvMainScene.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvGameTimer.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/harness/GameLoop.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"

namespace {

using GM = CTilvGameManager;

constexpr int kSampleRate = 44100;
constexpr int kStage = 0;
// Enough frames for the one-second start phase.
constexpr int kStartFrames = 70;

// Each test begins in an active practice game on a fixed seed. The session, keypad, timer and
// audio device are singletons that outlive a test, so SetUp sets the mode, stage and level again
// each time.
class DesktopPlayTest : public ::testing::Test {
protected:
    // The order matters: SDL reads the driver's name when its video starts, so the variable is set
    // before the loop opens its window, and the application is launched only once the loop has it.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        eng::FileUtils::getInstance().setResourceRoot(KOBETA_ASSET_DIR);
        // A loopback output decodes the effects, so the last one played can be asked.
        eng::AudioDevice::getInstance().initializeLoopback(kSampleRate);
        CTilvMainScene::setSeedOverride(1);
        ASSERT_TRUE(loop.open(GameLoop::Mode::HeadlessGL, eng::Size(320, 568)));
        loop.setApplication(&application);
        application.applicationDidFinishLaunching();
        session.m_gameMode = GM::kGameModePractice;
        session.m_stageIndex = kStage;
        session.m_practiceMode = CTilvQuestion::getMode(kStage);
        session.m_level = CTilvQuestion::getLevel(kStage);
        // The music plays as the music menu would start it before a game.
        CTilvSound& sound = CTilvSound::GetInstance();
        sound.setBgmIndex(sound.loadBgmIndex());
        sound.playBgm();
        session.toStart();
        frames(kStartFrames);
        // A fatal failure in SetUp keeps the test's body from running, so the tests can take an
        // active game for granted.
        ASSERT_EQ(session.m_state, GM::kGameStateActive);
    }
    void TearDown() override {
        // Finalizes until the device reports itself closed, so that the next test's SetUp doesn't
        // meet one that is still open.
        while (audio.isInitialized()) {
            audio.finalize();
        }
    }

    // The loop asks the first function before each frame, and it counts n down: frames(2) sees 2,
    // then 1, then 0 and stops. n is this call's own copy, so the reference to it harms no caller.
    void frames(int n) {
        loop.run([&n] { return n-- > 0; }, [] {});
    }
    // Only queues the event; nothing reacts until frames() lets the loop read it. A repeat of 1
    // marks the event as one the system sends while a key is held.
    static void push(Uint32 type, SDL_Scancode code, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Also called from the tests' second threads, which SDL allows for pushing events.
    static void pushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Both events are queued before a frame runs, so one call stands for a complete, short press.
    static void press(SDL_Scancode code, SDL_Keycode sym) {
        push(SDL_KEYDOWN, code, sym);
        push(SDL_KEYUP, code, sym);
    }

    // Declared before the application and therefore destroyed after it.
    GameLoop loop;
    CTilvApplication application;
    GM& session = GM::GetInstance();
    CTilvInputNumber& keypad = CTilvInputNumber::GetInstance();
    eng::AudioDevice& audio = eng::AudioDevice::getInstance();
};

TEST_F(DesktopPlayTest, DigitKeysOfBothRowsTypeWithTheTapsSoundAndEffect) {
    press(SDL_SCANCODE_4, SDLK_4);
    frames(1);
    EXPECT_EQ(keypad.getInputNumber(), 4);
    // The cues follow the digits, so this fails for another key's sound as well as for none.
    EXPECT_EQ(audio.getLastEffectCue(), CTilvSound::kCueKeypadFirst + 4);
    EXPECT_NE(keypad.getNode(4)->getActionByTag(CTilvCircle::kActionTagTap), nullptr)
        << "the key bounces as under a finger";

    press(SDL_SCANCODE_KP_2, SDLK_KP_2);
    frames(1);
    // The digit joins the earlier 4, which shows that both rows type into the same number.
    EXPECT_EQ(keypad.getInputNumber(), 42);
    EXPECT_EQ(audio.getLastEffectCue(), CTilvSound::kCueKeypadFirst + 2);
}

TEST_F(DesktopPlayTest, AHeldDigitTypesOnce) {
    push(SDL_KEYDOWN, SDL_SCANCODE_7, SDLK_7);
    frames(1);
    for (int i = 0; i < 5; ++i) {
        push(SDL_KEYDOWN, SDL_SCANCODE_7, SDLK_7, 1);  // the system's repeats
        frames(1);
    }
    push(SDL_KEYUP, SDL_SCANCODE_7, SDLK_7);
    frames(1);
    // Had the five repeats typed as well, the number would be longer than a single 7.
    EXPECT_EQ(keypad.getInputNumber(), 7);
    press(SDL_SCANCODE_7, SDLK_7);
    frames(1);
    EXPECT_EQ(keypad.getInputNumber(), 77) << "a new press types again";
}

TEST_F(DesktopPlayTest, POrEscapeOpensThePauseDialogAndTheSameKeyAgainResumes) {
    struct Case {
        SDL_Scancode code;
        SDL_Keycode sym;
    };
    // Both keys are tried on the same game, so the first must leave it running again for the
    // second to find something to pause.
    const Case keys[] = {{SDL_SCANCODE_P, SDLK_p}, {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE}};
    CTilvGameTimer& timer = CTilvGameTimer::GetInstance();
    for (const Case& key : keys) {
        press(key.code, key.sym);
        frames(2);
        ASSERT_TRUE(session.m_isPause) << key.sym;
        ASSERT_TRUE(session.m_currentModal) << key.sym;
        EXPECT_STREQ(session.m_currentModal->menuClassName(), "CTilvModalPause");
        // Read once the pause is in force; the same value serves twice, first to show that the
        // clock stands still and then that it moves on.
        const float paused = timer.m_time;
        frames(30);
        EXPECT_FLOAT_EQ(timer.m_time, paused) << "the clock waits";
        press(key.code, key.sym);
        frames(30);
        EXPECT_FALSE(session.m_isPause) << key.sym;
        EXPECT_EQ(session.m_currentModal, nullptr) << key.sym;
        // The timer counts down, so a smaller value means that time is passing again.
        EXPECT_LT(timer.m_time, paused);
    }
}

TEST_F(DesktopPlayTest, AwayFromTheWindowTheGameStopsAndKeepsItsTime) {
    struct Case {
        SDL_WindowEventID away;
        SDL_WindowEventID back;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
    };
    eng::DesktopWindow* window = loop.getWindow();
    ASSERT_NE(window, nullptr);
    // The test listens in on the front's calls to the application, which still run.
    const auto toBackground = window->onEnterBackground;
    const auto toForeground = window->onEnterForeground;
    // The defaults are the opposite of what is expected while away, so a hook that never ran can't
    // pass those checks. For the return they equal the expected values, and there the trip count
    // is what shows that the hook ran.
    struct Seen {
        int trips = 0;
        uint64_t frame = 0;
        float time = 0.0f;
        bool animating = true;
        bool musicSuspended = false;
    } away, back;
    window->onEnterBackground = [&] {
        // The real handler goes first here, so that what is recorded is the state it leaves
        // behind.
        toBackground();
        ++away.trips;
        away.frame = loop.getFrame();
        away.time = CTilvGameTimer::GetInstance().m_time;
        away.animating = eng::Director::getInstance()->isAnimating();
        away.musicSuspended = audio.isOutputSuspended();
    };
    window->onEnterForeground = [&] {
        ++back.trips;
        // Frame and time are taken before the real handler runs, so nothing it restarts can blur
        // the comparison with the moment of leaving; the other two values are taken after it, to
        // show what it restored.
        back.frame = loop.getFrame();
        back.time = CTilvGameTimer::GetInstance().m_time;
        toForeground();
        back.animating = eng::Director::getInstance()->isAnimating();
        back.musicSuspended = audio.isOutputSuspended();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        away = Seen();
        back = Seen();
        pushWindowEvent(c.away);
        // The loop waits for the window's next event; it comes a moment later, from elsewhere.
        std::thread returning([&c] {
            // This has to happen on a second thread, because frames(2) holds the test's own thread
            // while the loop waits.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            pushWindowEvent(c.back);
        });
        frames(2);
        // A std::thread destroyed without a join ends the program, so this comes before the
        // checks.
        returning.join();
        EXPECT_EQ(away.trips, 1);
        EXPECT_EQ(back.trips, 1);
        EXPECT_FALSE(away.animating) << "the frame loop stops";
        EXPECT_TRUE(away.musicSuspended) << "the music pauses";
        EXPECT_EQ(back.frame, away.frame) << "no frame ran while away";
        EXPECT_FLOAT_EQ(back.time, away.time);
        EXPECT_TRUE(back.animating);
        EXPECT_FALSE(back.musicSuspended);
        EXPECT_EQ(session.m_state, GM::kGameStateActive) << "a game in play keeps its time";
        // back.time was taken on return, so a lower value shows that the frames after it counted
        // the clock down.
        EXPECT_LT(CTilvGameTimer::GetInstance().m_time, back.time) << "and runs on";
    }
}

TEST_F(DesktopPlayTest, OutsidePlayTheFocusMayGoWithoutStoppingAnything) {
    eng::DesktopWindow* window = loop.getWindow();
    ASSERT_NE(window, nullptr);
    int trips = 0;
    const auto toBackground = window->onEnterBackground;
    window->onEnterBackground = [&] {
        toBackground();
        ++trips;
    };
    // Set directly, with no game played to its end: the same loss of focus that stops an active
    // game must now pass without effect.
    session.m_state = GM::kGameStateIdle;
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Should the loss count after all, this brings the loop back instead of leaving it waiting.
    std::thread returning([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    // When the loss is ignored, these frames finish without waiting for the other thread, and its
    // event comes too late to matter.
    frames(3);
    // The join also makes sure the late event is pushed before TearDown begins.
    returning.join();
    EXPECT_EQ(trips, 0);
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
}

}  // namespace
