#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/ChildProcess.h"
#include "server/ReplayVerifier.h"
#include "tests/server/RecordedGames.h"

namespace {

// A game that never gets to play its replay: the binary refuses to start, or the run outlasts its
// wall time and is stopped. Neither is a verdict on the game, so neither counts as over.
TEST(ReplayVerifierTest, ARunThatStopsOrHangsLeavesTheGameUnfinished) {
    // A whole game replays in a few hundredths of a second on a quiet machine: the run past its
    // wall time is one that hangs.
    const std::string hanging = testing::TempDir() + "kobeta-hangs.sh";
    {
        std::ofstream script(hanging);
        script << "#!/bin/sh\nexec sleep 30\n";
    }
    ASSERT_EQ(::chmod(hanging.c_str(), 0700), 0);
    struct Case {
        const char* name;
        std::string exe;
        double wallSeconds;
    };
    for (const Case& c : {Case{"a binary that fails at once", "/bin/false", 30.0},
                          Case{"a run past its wall time", hanging, 0.2}}) {
        ReplayVerifier::Config config;
        config.gameExe = c.exe;
        config.wallSeconds = c.wallSeconds;
        ReplayVerifier verifier(config);
        Replay replay;
        std::string error;
        ASSERT_TRUE(replay.parse("", error));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(verifier.verify(5, nlohmann::json::object(), replay).outcome,
                  ReplayVerifier::Outcome::Unfinished)
            << c.name;
        // Stopped, not waited out: the hanging run would take 30 s.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.name;
    }
}

// A service that cannot start its game at all is misconfigured: an error of the server (the
// front answers 500), never a verdict on the player's game.
TEST(ReplayVerifierTest, AMissingGameBinaryIsTheServersError) {
    ReplayVerifier::Config config;
    config.gameExe = "/nonexistent/kobeta";
    ReplayVerifier verifier(config);
    Replay replay;
    std::string error;
    ASSERT_TRUE(replay.parse("", error));
    EXPECT_THROW(verifier.verify(5, nlohmann::json::object(), replay), std::runtime_error);
}

// The service's games are forked by a fork server of the game binary's rather than exec'd each
// time: a game forked so is the same game, to the frame, as one started as a program of its
// own, and a server used for one game serves the next from the same clean start.
TEST(ReplayVerifierTest, AForkedGameIsTheGameAProgramStartedAfreshPlays) {
    const nlohmann::json& game = RecordedGames::humanPace();
    Replay replay;
    std::string error;
    ASSERT_TRUE(replay.parse(game["replay"].get<std::string>(), error)) << error;
    auto verify = [&](bool forkServer, int games) {
        ReplayVerifier::Config config;
        config.gameExe = KOBETA_EXE;
        config.forkServer = forkServer;
        config.workers = 1;
        ReplayVerifier verifier(config);
        std::vector<ReplayVerifier::Result> results;
        for (int i = 0; i < games; ++i) {
            results.push_back(
                verifier.verify(game["seed"].get<uint32_t>(), game["settings"], replay));
        }
        return results;
    };
    const ReplayVerifier::Result afresh = verify(false, 1).at(0);
    ASSERT_EQ(afresh.outcome, ReplayVerifier::Outcome::Finished);
    EXPECT_EQ(afresh.score, game["score"].get<int64_t>());
    // The game watches for its own end: the first frame whose dump shows the results menu with
    // the session idle, in a run that dumps every frame, is the frame the verifier reports.
    {
        std::string dir =
            (std::filesystem::temp_directory_path() / "kobeta-verify-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        std::ofstream(dir + "/UserDefault.json") << game["settings"].dump();
        std::ofstream script(dir + "/replay.txt");
        script << replay.script();
        for (long f = 1; f <= afresh.frame + 1; ++f) {
            script << "at " << Replay::timeOf(f) << " dump\n";
        }
        script.close();
        ChildProcess run({KOBETA_EXE, "--headless", "--no-draw", "--start", "try", "--seed",
                          std::to_string(game["seed"].get<uint32_t>()), "--data-dir", dir, "--lang",
                          "en", "--remote-config", "http://127.0.0.1:9/none.json", "--script",
                          dir + "/replay.txt", "--dump-state", "-", "--frames",
                          std::to_string(afresh.frame + 2)});
        long firstOver = -1;
        const auto deadline = ChildProcess::Clock::now() + std::chrono::seconds(120);
        for (std::string line; run.readLine(line, deadline) == ChildProcess::Read::Line;) {
            const nlohmann::json dump = nlohmann::json::parse(line);
            if (firstOver < 0 && dump["state"] == "idle" && dump["menu"].is_object() &&
                dump["menu"]["class"] == "CTilvMenuGameOver") {
                firstOver = dump["frame"].get<long>();
                EXPECT_EQ(dump["score"], game["score"]);
            }
        }
        std::filesystem::remove_all(dir);
        EXPECT_EQ(firstOver, afresh.frame);
    }
    for (const ReplayVerifier::Result& forked : verify(true, 3)) {
        EXPECT_EQ(forked.outcome, ReplayVerifier::Outcome::Finished);
        EXPECT_EQ(forked.score, afresh.score);
        EXPECT_EQ(forked.frame, afresh.frame);
    }
}

// A game not over when its frame budget runs out is refused for the budget: the game dumps the
// state of its last frame and ends by itself.
TEST(ReplayVerifierTest, AGameNotOverWithinItsBudgetRunsOutOfIt) {
    for (const bool forkServer : {true, false}) {
        ReplayVerifier::Config config;
        config.gameExe = KOBETA_EXE;
        config.forkServer = forkServer;
        config.budgetFrames = 600;  // 10 s of a 62 s game
        ReplayVerifier verifier(config);
        Replay replay;
        std::string error;
        ASSERT_TRUE(replay.parse("", error));
        EXPECT_EQ(verifier.verify(5, nlohmann::json::object(), replay).outcome,
                  ReplayVerifier::Outcome::Budget)
            << (forkServer ? "forked" : "started afresh");
    }
}

}  // namespace
