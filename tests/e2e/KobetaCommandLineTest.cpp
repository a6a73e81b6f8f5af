// Runs the kobeta executable headless, as replays, soak runs and the web tests do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/CTilvApplication.h"
#include "game/gameplay/CTilvGameManager.h"
#include "tests/e2e/KobetaFixture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace {

namespace fs = std::filesystem;

class KobetaCommandLineTest : public KobetaFixture {
protected:
    // A script that dumps the state `dumpsPerSecond` times a second for `seconds`, then quits.
    void writeDumpScript(const std::string& name, int dumpsPerSecond, int seconds) const {
        std::ostringstream script;
        for (int i = 1; i <= dumpsPerSecond * seconds; ++i) {
            script << "at " << static_cast<double>(i) / dumpsPerSecond << " dump\n";
        }
        script << "at " << seconds << ".1 quit\n";
        writeFile(name, script.str());
    }
};

// A whole practice game played by the bot: a full game is 1.2 s of start, 60.5 s of play and a
// second of the field clearing, so 65 s of frames see it end.
TEST_F(KobetaCommandLineTest, BotPlaysAWholePracticeGame) {
    writeDumpScript("play.txt", 4, 65);
    const ShellRun result = run("--seed 11 --start practice:0 --bot --script " + path("play.txt") +
                                " --dump-state " + path("dump.jsonl"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto lines = readDump("dump.jsonl");
    ASSERT_EQ(lines.size(), 260u);
    EXPECT_EQ(lines.front()["state"], "start");
    EXPECT_EQ(lines.front()["time"].get<double>(), 60.5);
    EXPECT_EQ(lines.front()["score"], 0);

    int previousScore = 0;
    int previousDisplay = 0;
    double previousTime = 60.5;
    int active = 0;
    int withEnemies = 0;
    int withLasers = 0;
    // The clock runs on game time, which slows in the slow motion of a right answer: clock plus
    // frame time never falls unless seconds are taken away, by an enemy reaching the keys.
    double clockPlusTime = 0.0;
    for (const auto& d : lines) {
        SCOPED_TRACE("t = " + d["t"].dump());
        const int score = d["score"];
        const int display = d["displayScore"];
        const double time = d["time"];
        EXPECT_GE(score, previousScore);
        EXPECT_GE(display, previousDisplay) << "the display only counts up";
        EXPECT_LE(display, score);
        EXPECT_LE(score - display, 1000) << "it trails by one award at most";
        EXPECT_LE(time, previousTime);
        EXPECT_GE(time, 0.0);
        previousScore = score;
        previousDisplay = display;
        previousTime = time;
        EXPECT_FALSE(d["paused"].get<bool>());
        if (d["state"] != "active") {
            continue;
        }
        ++active;
        withEnemies += !d["enemies"].empty();
        withLasers += d["lasers"].get<int>() > 0;
        EXPECT_EQ(d["keys"].size(), 11u) << "ten digits and the pause key";
        const double sum = time + d["t"].get<double>();
        EXPECT_GT(sum, clockPlusTime - 0.02) << "the bot lets no enemy reach the keys";
        clockPlusTime = sum;
    }
    EXPECT_GT(active, 4 * 58) << "about 60 s of play";
    EXPECT_GT(previousScore, 50000);
    EXPECT_GE(previousDisplay, previousScore - 1000) << "a count-up stops at time up";
    EXPECT_GT(withEnemies, active * 9 / 10);
    EXPECT_GT(withLasers, active / 2);

    // Time up: the field clears and the game goes idle.
    const auto end = std::find_if(lines.begin(), lines.end(),
                                  [](const nlohmann::json& d) { return d["state"] == "end"; });
    ASSERT_NE(end, lines.end());
    EXPECT_EQ((*end)["time"].get<double>(), 0.0);
    const auto idle = std::find_if(end, lines.end(),
                                   [](const nlohmann::json& d) { return d["state"] == "idle"; });
    ASSERT_NE(idle, lines.end());
    EXPECT_TRUE(std::all_of(idle, lines.end(),
                            [](const nlohmann::json& d) { return d["state"] == "idle"; }));
    EXPECT_TRUE(lines.back()["keys"].empty());
    EXPECT_TRUE(lines.back()["enemies"].empty());
    EXPECT_EQ(lines.back()["lasers"], 0);
    EXPECT_EQ(lines.back()["score"], previousScore);
}

// The bot plays Try Mode through: the questions climb stages as it answers.
TEST_F(KobetaCommandLineTest, BotClimbsTryModeStages) {
    writeDumpScript("play.txt", 1, 65);
    const ShellRun result = run("--seed 4 --start try --bot --script " + path("play.txt") +
                                " --dump-state " + path("dump.jsonl"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto lines = readDump("dump.jsonl");
    ASSERT_EQ(lines.size(), 65u);
    EXPECT_EQ(lines.front()["mode"], "try");
    EXPECT_EQ(lines.front()["stage"], 0);
    int stage = 0;
    int caughtUp = 0;
    for (const auto& d : lines) {
        EXPECT_GE(d["stage"].get<int>(), stage) << "t = " << d["t"];
        stage = d["stage"];
        caughtUp += d["state"] == "active" && d["score"] > 0 && d["displayScore"] == d["score"];
    }
    EXPECT_GT(stage, 0);
    // Harder questions come slower: between awards the count-up reaches the score.
    EXPECT_GT(caughtUp, 3);
    EXPECT_EQ(lines.back()["state"], "idle");
    EXPECT_GT(lines.back()["score"].get<int>(), 0);
}

TEST_F(KobetaCommandLineTest, BadInputStopsBeforeAnythingStarts) {
    const ShellRun unknown = run("--bogus");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("unknown option '--bogus'"), std::string::npos) << unknown.output;

    writeFile("bad.txt", "at 1 dump\nat 2 jump 3 4\n");
    const ShellRun badScript = run("--script " + path("bad.txt"));
    EXPECT_EQ(badScript.exitCode, 2);
    EXPECT_NE(badScript.output.find("script line 2"), std::string::npos) << badScript.output;
    EXPECT_FALSE(fs::exists(path("data"))) << "nothing may start on bad input";

    const ShellRun missing = run("--script " + path("none.txt"));
    EXPECT_EQ(missing.exitCode, 2);

    const ShellRun badScreen = run("--screen 640x0");
    EXPECT_EQ(badScreen.exitCode, 2);
    EXPECT_NE(badScreen.output.find("--screen takes WIDTHxHEIGHT"), std::string::npos)
        << badScreen.output;

    // Options a probe found accepted with exit 0 while nothing worked.
    fs::create_directories(path("folder"));
    writeFile("plain", "");
    struct Case {
        std::string args;
        const char* message;
    };
    const Case cases[] = {
        {"--asset-dir assets", "--asset-dir takes an absolute folder path"},
        {"--asset-dir " + path("none"), "does not exist"},
        {"--asset-dir " + path("plain"), "is not a folder"},
        {"--script " + path("folder"), "is a folder"},
        {"--dump-state " + path("none/dump.jsonl"), "does not exist"},
        {"--dump-state " + path("folder"), "is a folder"},
        {"--screenshot " + path("none/shot.png"), "does not exist"},
        {"--screenshot " + path("folder"), "is a folder"},
        {"--remote-config file:///etc/passwd", "http:// or https://"},
        {"--remote-config 127.0.0.1/kx003.json", "http:// or https://"},
    };
    for (const Case& c : cases) {
        const ShellRun r = run(c.args + " --frames 2");
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
    EXPECT_FALSE(fs::exists(path("data"))) << "nothing may start on bad input";
}

// A damaged asset the game can do without is named in one line and the game plays on; a missing
// core asset ends the start with a message naming it.
TEST_F(KobetaCommandLineTest, DamagedAssetsAreNamedAndOnlyCoreOnesStopTheStart) {
    const fs::path assets = folder() / "assets";
    fs::copy(KOBETA_ASSET_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "en.lproj" / "Localizable.strings", std::ios::trunc)
        << "\x89PNG garbage";
    const ShellRun garbage = run("--asset-dir " + assets.string() + " --frames 30");
    EXPECT_EQ(garbage.exitCode, 0) << garbage.output;
    EXPECT_NE(garbage.output.find("en.lproj/Localizable.strings: no \"key\""), std::string::npos)
        << garbage.output;

    for (const char* resolution : {"hd", "sd"}) {
        fs::remove(assets / "font" / resolution / "kx000_menu.fnt");
    }
    const ShellRun missing = run("--asset-dir " + assets.string() + " --frames 30");
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("cannot start without the asset 'kx000_menu.fnt'"),
              std::string::npos)
        << missing.output;
}

TEST_F(KobetaCommandLineTest, ScriptDumpsStateAtItsTimesAndQuits) {
    writeFile("play.txt",
              "at 0.5 dump\n"
              "at 1.0 tap 160 100\n"
              "at 1.5 key back\n"
              "at 2.0 dump\n"
              "at 3.0 quit\n"
              "at 9.0 dump  # never reached\n");
    const ShellRun result = run("--seed 7 --start practice:5 --script " + path("play.txt") +
                                " --dump-state " + path("dump.jsonl"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto lines = readDump("dump.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["frame"], 30);
    EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), 0.5);
    EXPECT_EQ(lines[0]["state"], "start");
    EXPECT_EQ(lines[0]["mode"], "practice");
    EXPECT_EQ(lines[0]["stage"], 5);
    EXPECT_EQ(lines[0]["practiceMode"], 0);
    EXPECT_EQ(lines[0]["level"], 2);
    EXPECT_EQ(lines[1]["frame"], 120);
    EXPECT_EQ(lines[1]["state"], "active") << "the start phase ends after just over a second";
    for (const char* key :
         {"paused", "timeScale", "combo", "comboTime", "menu", "modal", "tutorial", "drawCalls"}) {
        EXPECT_TRUE(lines[1].contains(key)) << key;
    }
    EXPECT_GT(lines[1]["drawCalls"].get<int>(), 0) << "the background is drawn";
    EXPECT_TRUE(fs::exists(path("data") + "/UserDefault.json"));
}

TEST_F(KobetaCommandLineTest, HeadlessScreenshotRendersTheBackground) {
    const ShellRun result =
        run("--frames 10 --screenshot " + path("shot.png") + " --screenshot-frame 5");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(path("shot.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 1136);
    // The gradient runs from a dark top to a lighter blue bottom.
    const unsigned char* top = pixels + (4 * w * 4 + w / 2) * 4;
    const unsigned char* bottom = pixels + ((h - 4) * w + w / 2) * 4;
    EXPECT_LT(top[2], bottom[2]);
    EXPECT_GT(bottom[2], 90);
    EXPECT_LT(top[0], 30);
    stbi_image_free(pixels);
}

// A phone screen of another shape shows the whole design area scaled uniformly and centred, with
// black bars, and a touch given in screen pixels lands on the design point under it. Each screen is
// played twice from the same seed: without GL (the null renderer, the headless runtime's mapping)
// and with an offscreen GL screenshot (the window's mapping).
TEST_F(KobetaCommandLineTest, OtherScreensShowTheWholeDesignCentredAndTouchesMapThroughIt) {
    struct Case {
        const char* screen;
        int width, height;
        float scale;                   // pixels per design point
        int left, top, right, bottom;  // the design area in screenshot pixels, edges inside
        float barX, barY;              // a pixel in a bar next to a key it would hit unshifted
    };
    const Case cases[] = {
        // 960 / 568 limits: 49.6-pixel bars left and right; the bar pixel sits beside the 0 key.
        {"640x960", 640, 960, 960.0f / 568.0f, 50, 0, 590, 959, 20.0f, 893.0f},
        // A tall phone: the width limits at 3.375; 211.5-pixel bars above and below; the bar
        // pixel sits over the pause key.
        {"1080x2340", 1080, 2340, 3.375f, 0, 211, 1079, 2127, 1015.0f, 150.0f},
    };
    const eng::Size design = CTilvApplication::kDesignResolution;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const std::string screen = std::string(" --screen ") + c.screen;
        const float offsetX = (static_cast<float>(c.width) - design.width * c.scale) * 0.5f;
        const float offsetY = (static_cast<float>(c.height) - design.height * c.scale) * 0.5f;

        // Where the keys are, in design points.
        writeFile("keys.txt", "at 1.3 dump\nat 1.4 quit\n");
        ASSERT_EQ(run("--seed 7 --start practice:5 --script " + path("keys.txt") +
                      " --dump-state " + path("keys.jsonl") + screen)
                      .exitCode,
                  0);
        const auto keyDump = readDump("keys.jsonl");
        ASSERT_EQ(keyDump.size(), 1u);
        ASSERT_EQ(keyDump[0]["state"], "active");
        auto pixelOfKey = [&](int digit) {
            for (const auto& key : keyDump[0]["keys"]) {
                if (key["tag"] == CTilvGameManager::kTagNumberFirst + digit) {
                    const float x = key["x"];
                    const float y = key["y"];
                    return std::to_string(offsetX + x * c.scale) + " " +
                           std::to_string(offsetY + (design.height - y) * c.scale);
                }
            }
            ADD_FAILURE() << "no key " << digit;
            return std::string("0 0");
        };

        // Seven by its pixel; a bar pixel, which touches no key (and, like any touch beside the
        // keys, clears what was typed); three by its pixel.
        const std::string taps = "at 1.5 tappx " + pixelOfKey(7) + "\nat 1.55 dump\n" +
                                 "at 1.6 tappx " + std::to_string(c.barX) + " " +
                                 std::to_string(c.barY) + "\nat 1.65 dump\n" + "at 1.7 tappx " +
                                 pixelOfKey(3) + "\nat 1.75 dump\n";
        writeFile("taps.txt", taps + "at 1.8 quit\n");
        writeFile("taps-shot.txt",
                  taps + "at 1.75 screenshot " + path("shot.png") + "\nat 1.8 quit\n");
        for (const char* script : {"taps.txt", "taps-shot.txt"}) {
            SCOPED_TRACE(script);
            fs::remove(path("taps.jsonl"));
            const ShellRun result = run("--seed 7 --start practice:5 --script " + path(script) +
                                        " --dump-state " + path("taps.jsonl") + screen);
            ASSERT_EQ(result.exitCode, 0) << result.output;
            const auto lines = readDump("taps.jsonl");
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[0]["typed"], 7);
            EXPECT_EQ(lines[1]["typed"], 0) << "the bar tap typed a digit";
            EXPECT_FALSE(lines[1]["paused"].get<bool>()) << "the bar tap reached the pause key";
            EXPECT_EQ(lines[2]["typed"], 3);
        }

        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(path("shot.png").c_str(), &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        if (w != c.width || h != c.height) {
            stbi_image_free(pixels);
            continue;
        }
        auto at = [&](int x, int y) { return pixels + (static_cast<size_t>(y) * w + x) * 4; };
        auto isBar = [&](int x, int y) {
            return at(x, y)[0] == 0 && at(x, y)[1] == 0 && at(x, y)[2] == 0;
        };
        // The background is a blue gradient and everything drawn on it is brighter.
        auto isDesign = [&](int x, int y) { return at(x, y)[2] >= 30; };
        int bars = 0;
        int outside = 0;
        int edges = 0;
        int insideEdge = 0;
        for (int y = 0; y < h; y += 3) {
            for (int x = 0; x < w; x += 3) {
                if (x < c.left || x > c.right || y < c.top || y > c.bottom) {
                    ++outside;
                    bars += isBar(x, y);
                }
            }
            if (y >= c.top && y <= c.bottom) {
                edges += 2;
                insideEdge += isDesign(c.left, y) + isDesign(c.right, y);
            }
        }
        for (int x = c.left; x <= c.right; x += 3) {
            edges += 2;
            insideEdge += isDesign(x, c.top) + isDesign(x, c.bottom);
        }
        EXPECT_GT(outside, 1000) << "the screen has bars";
        EXPECT_EQ(bars, outside) << "every pixel outside the design area is black";
        EXPECT_EQ(insideEdge, edges) << "the design area reaches its edges on all four sides";
        stbi_image_free(pixels);
    }
}

}  // namespace
