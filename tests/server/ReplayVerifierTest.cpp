#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>

#include "server/ReplayVerifier.h"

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

}  // namespace
