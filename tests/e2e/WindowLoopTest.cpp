// The window's loop against the headless one: the same script reaches the same state, and a
// headless screenshot, drawn alone after frames that were only stepped, shows exactly what a run
// that drew every frame shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/KobetaFixture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace {

class WindowLoopTest : public KobetaFixture {
protected:
    // kobeta with its own data folder (one per run, so each starts fresh) and no network;
    // `front` is "--headless" or a window on the offscreen video driver.
    ShellRun run(const std::string& front, const std::string& dataName,
                 const std::string& args) const {
        return ShellRun::run(command(front, dataName, args) + " 2>&1");
    }

    // The dump without what differs between the loops by design.
    std::vector<nlohmann::json> readLoopDump(const std::string& name) const {
        std::vector<nlohmann::json> lines = readDump(name);
        for (nlohmann::json& state : lines) {
            // What the renderer drew differs by design: the window skips pictures that repeat.
            state.erase("drawCalls");
            // So does the bookkeeping of memory: objects let go of are freed when a frame is drawn,
            // and the window draws once after the steps that catch up on a late frame.
            for (const char* count :
                 {"liveNodes", "liveTextures", "cachedTextures", "httpPending"}) {
                state.erase(count);
            }
            // Music is heard only where there is a sound output, which headless runs have not.
            state["sound"].erase("heard");
        }
        return lines;
    }

    std::vector<unsigned char> readPng(const std::string& name, int& width, int& height) const {
        int channels = 0;
        unsigned char* pixels = stbi_load(path(name).c_str(), &width, &height, &channels, 4);
        std::vector<unsigned char> rgba;
        if (pixels != nullptr) {
            rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
            stbi_image_free(pixels);
        }
        return rgba;
    }
};

constexpr const char* kHeadless = "";
constexpr const char* kWindow = "env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null";

// The bot's taps, touches, the Back key and the pause all land on the same frames through the
// window's fixed steps as headless, so every dump agrees (a game played in the window replays
// headless exactly).
TEST_F(WindowLoopTest, AScriptInTheWindowReachesTheStateItReachesHeadless) {
    std::ostringstream script;
    script << "at 1.5 bot on\n";
    for (int i = 1; i <= 24; ++i) {
        script << "at " << i * 0.25 << " dump\n";
    }
    script << "at 4.0 key back\nat 4.5 key back\nat 6.1 quit\n";
    writeFile("play.txt", script.str());
    const std::string args = "--seed 5 --start practice:3 --screen 320x568 --script " +
                             path("play.txt") + " --dump-state ";

    const ShellRun headless =
        run(std::string(kHeadless) + " ", "data-headless", "--headless " + args + path("h.jsonl"));
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    const ShellRun window = run(kWindow, "data-window", args + path("w.jsonl"));
    ASSERT_EQ(window.exitCode, 0) << window.output;

    const auto expected = readLoopDump("h.jsonl");
    const auto got = readLoopDump("w.jsonl");
    ASSERT_EQ(expected.size(), 24u);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i], expected[i]) << "dump " << i;
    }
    // The run did something worth comparing: the bot scored and the Back key paused and resumed.
    EXPECT_GT(expected.back()["score"].get<double>(), 0.0) << expected.back().dump();
}

// Headless screenshots draw only the frame shot (the frames before it are stepped, with only the
// blur's own passes drawn, since its echo builds on them): the picture must be the one a run that
// drew every frame takes, lasers, glow and echo included.
TEST_F(WindowLoopTest, AShotAfterStepOnlyFramesMatchesAFullyDrawnRunPixelForPixel) {
    constexpr int kFrames = 180;
    // A screenshot every frame draws every frame in full.
    std::ostringstream everyFrame;
    for (int i = 1; i <= kFrames; ++i) {
        everyFrame << "at " << (i - 0.5) / 60.0 << " screenshot " << path("every.png") << "\n";
    }
    everyFrame << "at " << (kFrames - 1.5) / 60.0 << " dump\n";
    writeFile("every.txt", everyFrame.str());
    const std::string game = "--headless --seed 7 --start try --bot --screen 320x568 --frames " +
                             std::to_string(kFrames) + " --screenshot ";

    const ShellRun full = run(kHeadless, "data-full",
                              game + path("full.png") + " --script " + path("every.txt") +
                                  " --dump-state " + path("full.jsonl"));
    ASSERT_EQ(full.exitCode, 0) << full.output;
    const ShellRun fast = run(kHeadless, "data-fast", game + path("fast.png"));
    ASSERT_EQ(fast.exitCode, 0) << fast.output;

    const auto dump = readLoopDump("full.jsonl");
    ASSERT_EQ(dump.size(), 1u);
    ASSERT_GT(dump[0]["lasers"].get<int>(), 0) << "the shot must show the blur at work";
    int fullW = 0, fullH = 0, fastW = 0, fastH = 0;
    const auto fullPixels = readPng("full.png", fullW, fullH);
    const auto fastPixels = readPng("fast.png", fastW, fastH);
    ASSERT_FALSE(fullPixels.empty());
    ASSERT_EQ(fastW, fullW);
    ASSERT_EQ(fastH, fullH);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < fullPixels.size(); ++i) {
        differing += fullPixels[i] != fastPixels[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
}

}  // namespace
