#include <gtest/gtest.h>

#include <string>

#include "server/ReplayVerifier.h"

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
                          Case{"a run past its wall time", KOBETA_EXE, 0.2}}) {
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

}  // namespace
