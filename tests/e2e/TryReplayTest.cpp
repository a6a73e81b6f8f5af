// A Try Mode game played from the menus, recorded, then replayed by a run started straight into
// Try Mode with the recorded seed and settings: the replay must reach the same score. This is the
// promise the leaderboard's verification stands on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/KobetaFixture.h"

namespace {

namespace fs = std::filesystem;

// Home, Try Mode, Next, START!, then the bot plays at a person's pace; a dump on the results.
constexpr const char* kMenusToTryGame =
    "at 3.0 tapitem 401\n"
    "at 6.0 tapitem 401\n"
    "at 8.5 tapitem 401\n"
    "at 9.0 bot on\n"
    "at 76.0 dump\n"
    "at 76.1 tapitem 400\n"  // START! again: a second game, from a seed of its own
    "at 76.5 dump\n"
    "at 150.0 dump\n"
    "at 150.1 quit\n";

// Well past the end of a 60.5 s game started at once, paused for a few seconds.
constexpr double kReplayDumpTime = 70.0;

class TryReplayTest : public KobetaFixture {
protected:
    // Plays the recorded submission again as the leaderboard would; answers the last dump.
    nlohmann::json replay(const nlohmann::json& submission) {
        writeFile("verify/UserDefault.json", submission["settings"].dump());
        std::ostringstream script;
        script << submission["replay"].get<std::string>() << "at " << kReplayDumpTime << " dump\n";
        writeFile("replay.txt", script.str());
        const ShellRun replayed =
            ShellRun::run(command("", "verify",
                                  "--headless --start try --seed " +
                                      std::to_string(submission["seed"].get<uint32_t>()) +
                                      " --lang en --script '" + path("replay.txt") +
                                      "' --dump-state - --frames " +
                                      std::to_string(static_cast<int>(kReplayDumpTime * 60) + 2)) +
                          " 2>/dev/null");
        EXPECT_EQ(replayed.exitCode, 0);
        std::istringstream out(replayed.output);
        nlohmann::json last;
        for (std::string line; std::getline(out, line);) {
            last = nlohmann::json::parse(line, nullptr, false);
        }
        return last;
    }
};

struct Case {
    const char* name;
    const char* savedSettings;  // besides a finished tutorial and a first game
    const char* moreScript;     // during the second game
};

TEST_F(TryReplayTest, AGameFromTheMenusReplaysToTheSameScoreFromItsSeed) {
    const Case cases[] = {
        {"defaults", "", ""},
        // Every setting that changes play, away from its default.
        {"changed settings",
         R"(, "AutoAjust0": false, "AutoAjust1": false, "InputNumberFormationType": 3,
            "singleHand": true, "enemyCircleSizeupEnable": false,
            "numberCircleSizeupEnable": false, "vfxEnable": false)",
         ""},
        // Back pauses and Back on the pause dialog resumes: keys the replay has as taps.
        {"paused by the Back key", "", "at 90.0 key back\nat 91.5 dump\nat 93.0 key back\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("played/UserDefault.json",
                  std::string(R"({"kx000.Achievement.00": true, "kx000.Achievement.01": true,
                   "infomationVersionNumber": 124)") +
                      c.savedSettings + "}");
        writeFile("menus.txt", std::string(kMenusToTryGame) + c.moreScript);
        fs::remove(path("record.json"));
        fs::remove(path("dumps.jsonl"));
        // The game's own seed is drawn at its start: nothing ties it to the launch's --seed.
        const ShellRun played = ShellRun::run(
            command("", "played",
                    "--headless --seed 11 --lang en --bot-pace human --record-replay '" +
                        path("record.json") + "' --script '" + path("menus.txt") +
                        "' --dump-state '" + path("dumps.jsonl") + "'") +
            " 2>&1");
        ASSERT_EQ(played.exitCode, 0) << played.output;
        const std::vector<nlohmann::json> seen = readDump("dumps.jsonl");
        const bool pauses = std::string(c.moreScript).empty() == false;
        ASSERT_EQ(seen.size(), pauses ? 4u : 3u);
        EXPECT_EQ(seen[0]["menu"]["class"], "CTilvMenuGameOver");
        EXPECT_EQ(seen[1]["state"], "start") << "START! began a second game";
        if (pauses) {
            EXPECT_EQ(seen[2]["paused"], true);
        }
        EXPECT_EQ(seen.back()["menu"]["class"], "CTilvMenuGameOver");

        // The file holds the second game now; its score is the one the results showed.
        const std::vector<nlohmann::json> written = readDump("record.json");
        ASSERT_EQ(written.size(), 1u);
        const nlohmann::json& submission = written[0];
        EXPECT_EQ(submission["score"], seen.back()["score"]);
        EXPECT_GT(submission["score"].get<int>(), 0);
        EXPECT_EQ(submission["version"].get<std::string>().empty(), false);
        EXPECT_FALSE(submission.contains("player"));
        for (const auto& [key, value] : submission["settings"].items()) {
            EXPECT_TRUE(value.is_boolean() || value.is_number_integer()) << key;
        }
        if (std::string(c.savedSettings).empty() == false) {
            EXPECT_EQ(submission["settings"]["InputNumberFormationType"], 3);
            EXPECT_EQ(submission["settings"]["singleHand"], true);
        }
        // Only touches, frame-stamped.
        std::istringstream lines(submission["replay"].get<std::string>());
        int touches = 0;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string at;
            double time = 0.0;
            std::string verb;
            words >> at >> time >> verb;
            EXPECT_EQ(at, "at");
            EXPECT_TRUE(verb == "down" || verb == "up") << line;
            EXPECT_NEAR(time * 60.0, std::round(time * 60.0), 1e-3) << line;
            touches += verb == "down";
        }
        EXPECT_GT(touches, 20);

        const nlohmann::json verified = replay(submission);
        ASSERT_TRUE(verified.is_object());
        EXPECT_EQ(verified["state"], "idle");
        EXPECT_EQ(verified["score"], submission["score"]);
    }
}

// The leaderboard replays games with --no-draw: leaving the drawing out must change nothing the
// game does. Both pace the bot plays at, so lasers fly in crowds and alone; every frame compared.
TEST_F(TryReplayTest, AReplayStepsThroughTheSameStatesWhetherDrawnOrNot) {
    constexpr int kFrames = 3840;  // past the results menu of a game started at once
    for (const char* pace : {"human", "default"}) {
        SCOPED_TRACE(pace);
        const std::string record = std::string(pace) + ".json";
        const ShellRun played =
            ShellRun::run(command("", "played",
                                  "--headless --start try --seed 7 --lang en --bot --bot-pace " +
                                      std::string(pace) + " --record-replay '" + path(record) +
                                      "' --frames " + std::to_string(kFrames)) +
                          " 2>&1");
        ASSERT_EQ(played.exitCode, 0) << played.output;
        const std::vector<nlohmann::json> written = readDump(record);
        ASSERT_EQ(written.size(), 1u);
        const nlohmann::json& submission = written[0];
        writeFile("verify/UserDefault.json", submission["settings"].dump());
        {
            std::ostringstream script;
            script << submission["replay"].get<std::string>();
            char line[32];
            for (int f = 1; f < kFrames; ++f) {
                std::snprintf(line, sizeof line, "at %.6f dump\n", f / 60.0);
                script << line;
            }
            writeFile("replay.txt", script.str());
        }
        auto dumps = [&](const char* extra) {
            const ShellRun run =
                ShellRun::run(command("", "verify",
                                      std::string("--headless") + extra + " --start try --seed " +
                                          std::to_string(submission["seed"].get<uint32_t>()) +
                                          " --lang en --script '" + path("replay.txt") +
                                          "' --dump-state - --frames " + std::to_string(kFrames)) +
                              " 2>/dev/null");
            EXPECT_EQ(run.exitCode, 0);
            std::vector<nlohmann::json> lines;
            std::istringstream out(run.output);
            for (std::string line; std::getline(out, line);) {
                lines.push_back(nlohmann::json::parse(line));
            }
            return lines;
        };
        std::vector<nlohmann::json> drawn = dumps("");
        std::vector<nlohmann::json> stepped = dumps(" --no-draw");
        ASSERT_EQ(drawn.size(), static_cast<size_t>(kFrames - 1));
        ASSERT_EQ(stepped.size(), drawn.size());
        EXPECT_GT(drawn[100]["drawCalls"].get<int>(), 0);
        EXPECT_EQ(stepped[100]["drawCalls"], 0) << "--no-draw drew";
        int lasersSeen = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            drawn[i].erase("drawCalls");
            stepped[i].erase("drawCalls");
            lasersSeen += drawn[i]["lasers"].get<int>() > 0;
            ASSERT_EQ(stepped[i], drawn[i]) << "frame " << drawn[i]["frame"];
        }
        EXPECT_GT(lasersSeen, 100);
        EXPECT_EQ(drawn.back()["menu"]["class"], "CTilvMenuGameOver");
        EXPECT_EQ(drawn.back()["score"], submission["score"]);
    }
}

}  // namespace
