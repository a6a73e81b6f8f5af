// Headless screenshots draw only the frames their pictures depend on: the blur's echo builds on
// every frame since the last one without lasers. Each shot taken that way must be, byte for byte,
// the shot of a run that draws every frame (--draw-every-frame), and the dumps of both the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/KobetaFixture.h"
#include "tests/engine/LoopbackHttpServer.h"

namespace {

class HeadlessShotTest : public KobetaFixture {
protected:
    struct Run {
        int exitCode = -1;
        long passOnlyFrames = -1;  // frames drawn for their off-screen passes alone
        std::string output;
    };

    // Every "@" of `text` replaced by the folder's path of `tag`.
    std::string named(std::string text, const std::string& tag) const {
        for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@')) {
            text.replace(at, 1, path(tag));
        }
        return text;
    }

    // A run of `script` and `args`, its data in "data-" `tag` and its files named with `tag`.
    Run shoot(const std::string& tag, const std::string& script, const std::string& args) const {
        writeFile(tag + ".txt", named(script, tag));
        const ShellRun run =
            ShellRun::run(command("", "data-" + tag,
                                  "--headless --verbose --script '" + path(tag + ".txt") + "' " +
                                      named(args, tag)) +
                          " 2>&1");
        Run result;
        result.exitCode = run.exitCode;
        result.output = run.output;
        std::smatch match;
        if (std::regex_search(run.output, match, std::regex("(\\d+) for their passes only"))) {
            result.passOnlyFrames = std::stol(match[1]);
        }
        return result;
    }

    std::string bytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

struct ShotCase {
    const char* name;
    const char* script;  // "@" stands for the run's own prefix of file names
    const char* args;
    std::vector<const char*> shots;  // files the run writes, after its prefix
    bool gameOver;                   // the last dump is on the results screen
};

// The bot fires from frame 87 on without a pause, so a volley runs until it is switched off.
const ShotCase kCases[] = {
    // Deep in the first volley: its afterglow holds a hundred frames of echo. The frames after
    // the shot are not drawn at all.
    {"one shot in a volley",
     "at 3.3 dump\n",
     "--frames 240 --screenshot-frame 200 --screenshot @-shot.png",
     {"-shot.png"},
     false},
    // The first shot leaves the echo full; the lasers die out with the bot off, and the second
    // shot is of a new volley, whose echo must start from nothing.
    {"two shots in two volleys",
     "at 3.0 bot off\nat 3.3 dump\nat 3.3 screenshot @-a.png\nat 5.0 bot on\n"
     "at 5.6 dump\nat 5.6 screenshot @-b.png\nat 5.7 quit\n",
     "",
     {"-a.png", "-b.png"},
     false},
    // The game over screen, long after the last laser: the shot alone is drawn.
    {"the game over screen",
     "at 4.0 bot off\nat 63.9 dump\n",
     "--frames 3840 --screenshot @-over.png",
     {"-over.png"},
     true},
};

TEST_F(HeadlessShotTest, AShotOfOnlyTheFramesItDependsOnIsTheShotOfAFullyDrawnRun) {
    for (const ShotCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string args =
            std::string("--seed 3 --start try --bot --dump-state @.jsonl ") + c.args;
        const Run fast = shoot("fast", c.script, args);
        ASSERT_EQ(fast.exitCode, 0) << fast.output;
        const Run full = shoot("full", c.script, args + " --draw-every-frame");
        ASSERT_EQ(full.exitCode, 0) << full.output;

        for (const char* shot : c.shots) {
            const std::string picture = bytes(std::string("full") + shot);
            ASSERT_FALSE(picture.empty()) << shot;
            EXPECT_TRUE(bytes(std::string("fast") + shot) == picture) << shot << " differs";
        }
        const std::vector<nlohmann::json> dumps = readDump("full.jsonl");
        ASSERT_FALSE(dumps.empty());
        // The draw calls too: a dump's frame is drawn as a fully drawn run draws it.
        EXPECT_EQ(readDump("fast.jsonl"), dumps);
        if (c.gameOver) {
            EXPECT_EQ(dumps.back()["menu"]["class"], "CTilvMenuGameOver");
            EXPECT_EQ(dumps.back()["lasers"], 0);
            // Beside the shot, only the frames dumped are drawn (for their draw calls).
            EXPECT_LE(fast.passOnlyFrames, static_cast<long>(dumps.size())) << fast.output;
        } else {
            for (const nlohmann::json& dump : dumps) {
                EXPECT_GT(dump["lasers"].get<int>(), 0) << "the shot must show the blur at work";
            }
        }
        // The frames before the volleys were only stepped.
        ASSERT_GE(fast.passOnlyFrames, 0) << fast.output;
        EXPECT_LT(fast.passOnlyFrames * 3, full.passOnlyFrames * 2) << fast.output;
    }
}

// With the effects off the blur draws nothing, and a shot depends on every frame from the first
// (what its targets show is left as it was): drawn from there, it is still the fully drawn run's.
TEST_F(HeadlessShotTest, WithTheEffectsOffAShotIsTheShotOfAFullyDrawnRun) {
    const std::string args =
        "--seed 3 --start try --bot --frames 240 --screenshot-frame 200 --screenshot @-shot.png";
    for (const char* tag : {"fast", "full"}) {
        writeFile(std::string("data-") + tag + "/UserDefault.json", R"({"vfxEnable": false})");
    }
    const Run fast = shoot("fast", "", args);
    ASSERT_EQ(fast.exitCode, 0) << fast.output;
    const Run full = shoot("full", "", args + " --draw-every-frame");
    ASSERT_EQ(full.exitCode, 0) << full.output;
    const std::string picture = bytes("full-shot.png");
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(bytes("fast-shot.png") == picture);
}

// The look-ahead plays the run's taps as well; a page they open is opened by the run alone.
TEST_F(HeadlessShotTest, APageATapOpensIsOpenedOnceNotAgainByTheLookAhead) {
    writeFile("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> '" + path("opened.txt") + "'\n");
    std::filesystem::permissions(path("bin/xdg-open"), std::filesystem::perms::owner_all);
    writeFile("data-run/UserDefault.json",
              R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true,
                  "infomationVersionNumber": 124})");
    // Settings, then its Website item; a shot after it.
    writeFile("run.txt", "at 3 tapitem 403\nat 6 tapitem 409\nat 6.5 screenshot " +
                             path("run.png") + "\nat 6.6 quit\n");
    const ShellRun run =
        ShellRun::run(command("env PATH='" + path("bin") + "':\"$PATH\"", "data-run",
                              "--headless --script '" + path("run.txt") + "'") +
                      " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(bytes("run.png").empty()) << run.output;
    // The opener runs on its own; it has long written its line once the run has quit.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (bytes("opened.txt").empty() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string opened = bytes("opened.txt");
    EXPECT_EQ(std::count(opened.begin(), opened.end(), '\n'), 1) << opened;
    EXPECT_EQ(opened.rfind("http", 0), 0u) << opened;
}

// A run whose look-ahead played another game (here the remote document announces a new version
// only to the second request, so only the run itself shows the dialog that the script's first tap
// then closes instead of opening Try Mode) must say so and fail, not guess.
TEST_F(HeadlessShotTest, ARunThatPlaysOtherwiseThanItsLookAheadSaysSoAndFails) {
    reachServicesDirectly();
    LoopbackHttpServer server;
    server.answer("/kx003.json", LoopbackHttpServer::response(200, "{}"));
    remoteConfig = server.url("/kx003.json");
    std::thread announcer([&server] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (server.getRequestCount("/kx003.json") == 0 &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        server.answer("/kx003.json",
                      LoopbackHttpServer::response(200, R"({"androidVersion": "9.9.9"})"));
    });
    writeFile("data-run/UserDefault.json",
              R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true,
                  "infomationVersionNumber": 124})");
    // Home, Try Mode, Next, START!, the bot, and a shot in its volley.
    const Run run = shoot("run",
                          "at 3.0 tapitem 401\nat 6.0 tapitem 401\nat 8.5 tapitem 401\n"
                          "at 9.0 bot on\nat 13.0 screenshot @.png\nat 13.1 quit\n",
                          "--seed 1");
    announcer.join();
    EXPECT_EQ(server.getRequestCount("/kx003.json"), 2);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("the look-ahead run played differently from this one"),
              std::string::npos)
        << run.output;
}

}  // namespace
