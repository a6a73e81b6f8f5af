// The game in a real X11 window (a virtual display), where a software GL window keeps its back
// buffer: frames are redrawn and shown in part. What that draws must be what whole frames draw,
// and what the window shows must be what was drawn.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FixedStepClock.h"
#include "engine/platform/headless/HeadlessRuntime.h"
#include "tests/e2e/KobetaFixture.h"
#include "tests/e2e/XWindowPixels.h"
#include "tests/e2e/XvfbServer.h"
#include "tests/support/GeneralRasterPath.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace {

// A player who has finished the tutorial and read the one-time notice: the full top menu.
constexpr const char* kPlayed =
    R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true, "infomationVersionNumber": 124})";
constexpr int kWidth = 320;
constexpr int kHeight = 568;
constexpr int kFramesPerSecond = eng::HeadlessRuntime::kFramesPerSecond;  // the fixed steps
// Consecutive frames shot from each moment of a scene.
constexpr int kShotsPerMoment = 6;

class KeptWindowFixture : public KobetaFixture {
protected:
    void SetUp() override {
        KobetaFixture::SetUp();
        std::string error;
        ASSERT_TRUE(m_xvfb.start(error)) << error;
    }

    void TearDown() override {
        m_xvfb.stop();
        KobetaFixture::TearDown();
    }

    const std::string& display() const { return m_xvfb.name(); }

    // kobeta in a window of the virtual display, with saved data of its own in `dataName` and
    // --verbose, whose last line counts the frames shown in part.
    // `environment`: more settings for env(1).
    std::string windowCommand(const std::string& dataName, const std::string& args,
                              const std::string& environment = "") const {
        writeFile(dataName + "/UserDefault.json", kPlayed);
        // No session bus either, as on a machine without a desktop: said so, SDL's X11 driver
        // does not have libdbus try to launch one (whose failed attempt leaks a buffer).
        const std::string front = "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=" + display() +
                                  " DBUS_SESSION_BUS_ADDRESS=disabled: ALSOFT_DRIVERS=null " +
                                  environment;
        std::ostringstream screen;
        screen << " --screen " << kWidth << "x" << kHeight;
        return command(front, dataName,
                       "--seed 3 --lang en --verbose" + screen.str() + " " + args) +
               " 2>&1";
    }

    // Of a run's output: the frames it showed by copying only what they changed; -1 when it
    // does not say.
    static long presentedInPart(const std::string& output) {
        static const std::regex line("presented, ([0-9]+) of them in part");
        std::smatch match;
        return std::regex_search(output, match, line) ? std::stol(match[1]) : -1;
    }

    // Script lines that shoot the frames `first` to `first + count - 1` into "`prefix`-N.png".
    std::string shotLines(const std::string& prefix, int first, int count) const {
        std::ostringstream lines;
        for (int i = 0; i < count; ++i) {
            lines << "at " << (first + i - 0.5) / kFramesPerSecond << " screenshot "
                  << shotName(prefix, first + i) << "\n";
        }
        return lines.str();
    }
    std::string shotName(const std::string& prefix, int frame) const {
        return path(prefix + "-" + std::to_string(frame) + ".png");
    }

    // A PNG of the folder as RGB rows from the top (alpha dropped: the window shows none); empty
    // when it cannot be read or is not of the window's size.
    static std::vector<unsigned char> readRgb(const std::string& file) {
        int width = 0;
        int height = 0;
        int channels = 0;
        unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
        std::vector<unsigned char> rgb;
        if (pixels != nullptr && width == kWidth && height == kHeight) {
            rgb.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
        }
        stbi_image_free(pixels);
        return rgb;
    }

    static std::size_t differingPixels(const std::vector<unsigned char>& a,
                                       const std::vector<unsigned char>& b) {
        std::size_t differing = 0;
        for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
            differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
        }
        return differing;
    }

    // Starts kobeta in a window with `args` (its data in "data") on a thread of its own; `game`
    // holds the run once `done` is set.
    std::thread startInWindow(const std::string& args, ShellRun& game,
                              std::atomic<bool>& done) const {
        return std::thread([this, args, &game, &done] {
            game = ShellRun::run(windowCommand("data", args));
            done = true;
        });
    }

    // The game's window once it shows on `server`; 0 when it did not within seconds or the run
    // ended first.
    static unsigned long gameWindow(const XWindowPixels& server, const std::atomic<bool>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        unsigned long window = 0;
        while (!done && window == 0 && std::chrono::steady_clock::now() < giveUp) {
            window = server.findWindow(kWidth, kHeight);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return window;
    }

private:
    XvfbServer m_xvfb;
};

struct Scene {
    const char* name;
    const char* start;         // command-line options
    const char* script;        // lines before the shots
    std::vector<int> moments;  // first frames of the shots
};

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

class KeptWindowTest : public KeptWindowFixture, public ::testing::WithParamInterface<Scene> {};

// The run that redraws only what changed shows frames in part, and every frame it shoots is the
// one the run that draws whole frames shoots, pixel for pixel.
TEST_P(KeptWindowTest, FramesRedrawnInPartMatchWholeFrames) {
    const Scene& scene = GetParam();
    const int last = scene.moments.back() + kShotsPerMoment;
    // The same play for both runs, each shooting into names of its own.
    const auto argsShooting = [&](const std::string& prefix) {
        std::string script = scene.script;
        for (int first : scene.moments) {
            script += shotLines(prefix, first, kShotsPerMoment);
        }
        writeFile(prefix + ".txt",
                  script + "at " + std::to_string((last + 1.0) / kFramesPerSecond) + " quit\n");
        return std::string(scene.start) + " --script " + path(prefix + ".txt");
    };
    // Exact pictures on both sides: the rasteriser is held to its general path (see
    // GeneralRasterPath.h). On its own choice, frames drawn in part are within two steps of whole.
    const std::string generalPath = generalRasterPath();
    // Side by side in the one display: the pictures do not depend on the pace.
    ShellRun kept;
    std::thread keptRunner([&, args = argsShooting("kept")] {
        kept = ShellRun::run(windowCommand("kept", args, generalPath));
    });
    const ShellRun whole = ShellRun::run(
        windowCommand("whole", "--draw-every-frame " + argsShooting("whole"), generalPath));
    keptRunner.join();
    ASSERT_EQ(kept.exitCode, 0) << kept.output;
    ASSERT_EQ(whole.exitCode, 0) << whole.output;

    // The window took the path on trial: after the first frames, it showed frames in part.
    EXPECT_GT(presentedInPart(kept.output), 0) << kept.output;
    EXPECT_EQ(presentedInPart(whole.output), 0) << whole.output;

    bool moved = false;
    for (int first : scene.moments) {
        std::vector<unsigned char> before;
        for (int f = first; f < first + kShotsPerMoment; ++f) {
            const std::vector<unsigned char> drawnInPart = readRgb(shotName("kept", f));
            const std::vector<unsigned char> drawnWhole = readRgb(shotName("whole", f));
            ASSERT_FALSE(drawnInPart.empty()) << "frame " << f;
            ASSERT_FALSE(drawnWhole.empty()) << "frame " << f;
            EXPECT_EQ(differingPixels(drawnInPart, drawnWhole), 0u) << "frame " << f;
            moved = moved || (!before.empty() && drawnInPart != before);
            before = drawnInPart;
        }
    }
    // Frames that stood still would show nothing of the redrawing in part.
    EXPECT_TRUE(moved) << "the scene must move between the frames shot";
}

INSTANTIATE_TEST_SUITE_P(
    KeptWindow, KeptWindowTest,
    ::testing::Values(
        // The top menu opening (letters and sparks flying in), then its twinkling stars.
        Scene{"TopMenu", "", "", {30, 90}},
        // The practice grid opening (the menu takes taps once it has opened), then twinkling.
        Scene{"PracticeGrid", "", "at 3 tapitem 400\n", {195, 290}},
        // A practice game paused: the dialog opening over the game, then standing.
        Scene{"PausedPractice", "--start practice:5", "at 2 key back\n", {123, 180}}),
    [](const ::testing::TestParamInfo<Scene>& param) { return std::string(param.param.name); });

using KeptWindowFrontTest = KeptWindowFixture;

// What the X server shows in the window, read while the game runs, is at every read one of the
// frames the game drew into its back buffer: the copies of the changed boxes land where they
// belong and leave nothing stale. Every frame of a stretch is shot, so the shots written tell
// which frames may be on show at a read.
TEST_F(KeptWindowFrontTest, TheWindowShowsTheFramesDrawn) {
    constexpr int kFirst = 180;  // the pause dialog standing, its buttons twinkling
    constexpr int kCount = 60;
    constexpr int kLast = kFirst + kCount - 1;
    // A turn of the window's loop steps (and shoots) up to the catch-up's steps, then presents
    // the last of them, whose copy goes to the server before the next turn's first shot: once
    // this shot is written, the window shows one of the frames shot.
    constexpr int kShownFrom = kFirst + eng::FixedStepClock::kMaxCatchUpSteps + 1;
    constexpr auto kReadInterval = std::chrono::milliseconds(15);
    writeFile("play.txt", "at 2 key back\n" + shotLines("shot", kFirst, kCount) + "at " +
                              std::to_string((kLast + 10.0) / kFramesPerSecond) + " quit\n");

    std::atomic<bool> done{false};
    ShellRun game;
    std::thread runner =
        startInWindow("--start practice:5 --script " + path("play.txt"), game, done);
    std::vector<std::vector<unsigned char>> seen;
    {
        const XWindowPixels server(display());
        unsigned long window = 0;
        const auto exists = [&](int frame) {
            return std::filesystem::exists(shotName("shot", frame));
        };
        while (!done && server.isOpen()) {
            if (window == 0) {
                window = server.findWindow(kWidth, kHeight);
            } else if (exists(kShownFrom) && !exists(kLast)) {
                std::vector<unsigned char> rgb = server.grabRgb(window, kWidth, kHeight);
                // Only a read that ended before the last shot was drawn is known to be in range.
                if (!rgb.empty() && !exists(kLast)) {
                    seen.push_back(std::move(rgb));
                }
            }
            std::this_thread::sleep_for(kReadInterval);
        }
        EXPECT_TRUE(server.isOpen()) << "no connection to the display " << display();
        EXPECT_NE(window, 0u) << "the game's window never showed on " << display();
    }
    runner.join();
    ASSERT_EQ(game.exitCode, 0) << game.output;
    EXPECT_GT(presentedInPart(game.output), 0) << game.output;
    ASSERT_GE(seen.size(), 2u) << "the window was read too seldom while the frames were shot";

    std::vector<std::vector<unsigned char>> drawn;
    for (int f = kFirst; f < kLast; ++f) {
        drawn.push_back(readRgb(shotName("shot", f)));
        ASSERT_FALSE(drawn.back().empty()) << "frame " << f;
    }
    // Each read against the frames that may have been on show.
    std::vector<bool> shown(drawn.size(), false);
    std::size_t unmatched = 0;
    std::size_t worst = 0;  // pixels differing from the closest frame, of the worst read
    for (const std::vector<unsigned char>& read : seen) {
        const auto match = std::find(drawn.begin(), drawn.end(), read);
        if (match != drawn.end()) {
            shown[static_cast<std::size_t>(match - drawn.begin())] = true;
            continue;
        }
        std::size_t closest = read.size();
        for (const std::vector<unsigned char>& frame : drawn) {
            closest = std::min(closest, differingPixels(read, frame));
        }
        ++unmatched;
        worst = std::max(worst, closest);
    }
    EXPECT_EQ(unmatched, 0u) << "of " << seen.size() << " reads; the worst differs in " << worst
                             << " pixels from the closest frame drawn";
    // The reads followed the frames: the window changed while they were taken.
    const auto framesSeen = std::count(shown.begin(), shown.end(), true);
    EXPECT_GE(framesSeen, 2) << "of " << seen.size() << " reads";
}

// Given another size (a player dragging its edge), the window goes on showing the whole design
// area fitted to it, with bars beside it or above and below it: wider, then taller; and the
// game goes on through full screen and back.
TEST_F(KeptWindowFrontTest, AWindowGivenAnotherSizeShowsTheWholePictureFittedToIt) {
    constexpr int kWider = kWidth + 80;     // bars of 40 pixels left and right
    constexpr int kTaller = kHeight + 132;  // bars of 66 pixels above and below
    constexpr int kBar = 30;                // of each bar, the part away from rounding
    writeFile("play.txt", "at 12 quit\n");
    std::atomic<bool> done{false};
    ShellRun game;
    std::thread runner = startInWindow("--script " + path("play.txt"), game, done);
    // Black within the bars, and the background's colour across the middle.
    const auto fitted = [](const std::vector<unsigned char>& rgb, int width, int height,
                           bool barsBeside) {
        if (rgb.empty()) {
            return false;
        }
        const auto dark = [&](int x, int y) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
            return rgb[i] == 0 && rgb[i + 1] == 0 && rgb[i + 2] == 0;
        };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool inBar =
                    barsBeside ? x < kBar || x >= width - kBar : y < kBar || y >= height - kBar;
                const bool middle = barsBeside ? x == width / 2 : y == height / 2;
                if ((inBar && !dark(x, y)) || (middle && dark(x, y))) {
                    return false;
                }
            }
        }
        return true;
    };
    struct Shape {
        int width;
        int height;
        bool barsBeside;
    };
    const Shape shapes[] = {{kWider, kHeight, true}, {kWidth, kTaller, false}};
    {
        const XWindowPixels server(display());
        EXPECT_TRUE(server.isOpen()) << "no connection to the display " << display();
        const unsigned long window = gameWindow(server, done);
        EXPECT_NE(window, 0u) << "the game's window never showed on " << display();
        std::this_thread::sleep_for(std::chrono::seconds(2));  // the top menu opening
        const auto showsFitted = [&](const Shape& shape) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!done && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (fitted(server.grabRgb(window, shape.width, shape.height), shape.width,
                           shape.height, shape.barsBeside)) {
                    return true;
                }
            }
            return false;
        };
        for (const Shape& shape : shapes) {
            if (window == 0) {
                break;
            }
            server.resize(window, shape.width, shape.height);
            EXPECT_TRUE(showsFitted(shape)) << shape.width << " x " << shape.height;
        }
        // Full screen and back. No window manager here grants it: the window keeps its size
        // while the game is told the screen's, and back in a window all is as before.
        if (window != 0) {
            server.pressKey(window, XK_F11);
            std::this_thread::sleep_for(std::chrono::seconds(1));
            server.pressKey(window, XK_F11);
            EXPECT_TRUE(showsFitted(shapes[1])) << "back from full screen";
        }
    }
    runner.join();
    EXPECT_EQ(game.exitCode, 0) << game.output;
}

// A context SDL makes through EGL on the X11 window is shown by swapping: the copy of part of
// the back buffer is GLX's, and asked through EGL its names answer with stubs.
TEST_F(KeptWindowFrontTest, AContextMadeThroughEglIsShownBySwapping) {
    writeFile("play.txt", "at 2 quit\n");
    const ShellRun game = ShellRun::run(
        windowCommand("data", "--script " + path("play.txt"), "SDL_VIDEO_X11_FORCE_EGL=1"));
    ASSERT_EQ(game.exitCode, 0) << game.output;
    EXPECT_EQ(presentedInPart(game.output), 0) << game.output;
    EXPECT_NE(game.output.find("presented"), std::string::npos) << game.output;
}

// Another window over a game stops it (the focus goes); taken away again, it leaves the game's
// window showing the game's last frame, not what lay over it.
TEST_F(KeptWindowFrontTest, AStoppedGameUncoveredShowsItsPictureAgain) {
    writeFile("play.txt", "at 9 quit\n");
    std::atomic<bool> done{false};
    ShellRun game;
    std::thread runner =
        startInWindow("--start practice:5 --script " + path("play.txt"), game, done);
    std::size_t green = 0;
    std::size_t black = 0;
    std::size_t read = 0;
    {
        const XWindowPixels server(display());
        EXPECT_TRUE(server.isOpen()) << "no connection to the display " << display();
        const unsigned long window = gameWindow(server, done);
        EXPECT_NE(window, 0u) << "the game's window never showed on " << display();
        if (window != 0) {
            server.focus(window);
            std::this_thread::sleep_for(std::chrono::seconds(3));  // the game in play
            const unsigned long over = server.cover(window);
            EXPECT_NE(over, 0u);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            server.uncover(over);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const std::vector<unsigned char> rgb = server.grabRgb(window, kWidth, kHeight);
            read = rgb.size() / 3;
            for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
                green += rgb[i] == 0 && rgb[i + 1] == 255 && rgb[i + 2] == 0 ? 1 : 0;
                black += rgb[i] == 0 && rgb[i + 1] == 0 && rgb[i + 2] == 0 ? 1 : 0;
            }
            server.focus(window);  // the game goes on, to the script's end
        }
    }
    runner.join();
    ASSERT_EQ(game.exitCode, 0) << game.output;
    ASSERT_EQ(read, static_cast<std::size_t>(kWidth) * kHeight);
    EXPECT_EQ(green, 0u) << "the window still shows what lay over it";
    EXPECT_LT(black, read / 2) << "the window shows no picture";
}

}  // namespace
