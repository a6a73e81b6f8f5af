#include <gtest/gtest.h>

#include <string>

#include "server/ReplayVerifier.h"
#include "tests/server/RecordedGames.h"

namespace {

// A game that never gets to play its replay: the binary refuses to start, or the run outlasts its
// wall time and is stopped. Neither is a verdict on the game, so neither counts as over.
TEST(ReplayVerifierTest, ARunThatStopsOrHangsLeavesTheGameUnfinished) {
    struct Case {
        const char* name;
        std::string exe;
        double wallSeconds;
    };
    for (const Case& c : {Case{"a binary that fails at once", "/bin/false", 30.0},
                          Case{"a run past its wall time", KOBETA_EXE, 0.01}}) {
        ReplayVerifier::Config config;
        config.gameExe = c.exe;
        config.wallSeconds = c.wallSeconds;
        ReplayVerifier verifier(config);
        Replay replay;
        std::string error;
        ASSERT_TRUE(replay.parse("", error));
        EXPECT_EQ(verifier.verify(5, nlohmann::json::object(), replay).outcome,
                  ReplayVerifier::Outcome::Unfinished)
            << c.name;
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
    for (const ReplayVerifier::Result& forked : verify(true, 3)) {
        EXPECT_EQ(forked.outcome, ReplayVerifier::Outcome::Finished);
        EXPECT_EQ(forked.score, afresh.score);
        EXPECT_EQ(forked.frame, afresh.frame);
    }
}

}  // namespace
