/*
 * Exercises LaunchOptions::parse, which turns a list of argument strings into a filled
 * LaunchOptions, or returns false with a message in error. Accepted command lines are checked
 * field by field; tables of malformed ones must be refused and explained. Some rules join two
 * options, such as --no-draw needing --headless, so the tables hold combinations as well as single
 * options. Defaults are read from a freshly built object, or from one parsed a second time.
 */
#include "game/harness/LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchOptions, ParsesEveryOption) {
    LaunchOptions o;
    std::string error;
    // Many options share one line, so a parser that took one argument too many or too few would
    // spoil the fields after it.
    ASSERT_TRUE(LaunchOptions::parse({"--headless",
                                      "--data-dir",
                                      "/tmp/d",
                                      "--lang",
                                      "ja",
                                      "--seed",
                                      "-12",
                                      "--remote-config",
                                      "http://127.0.0.1/x",
                                      "--start",
                                      "practice:23",
                                      "--script",
                                      "s.txt",
                                      "--dump-state",
                                      "-",
                                      "--bot",
                                      "--frames",
                                      "600",
                                      "--screen",
                                      "1080x2340",
                                      "--verbose"},
                                     o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.bot);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.lang, "ja");
    // The optional tells a seed that was not given from a seed of 0, and is checked before it is
    // read.
    ASSERT_TRUE(o.seed.has_value());
    // -12 starts with a dash yet is the value of --seed, not another option. The lone dash after
    // --dump-state is taken as a value in the same way.
    EXPECT_EQ(*o.seed, -12);
    EXPECT_EQ(o.remoteConfigUrl, "http://127.0.0.1/x");
    EXPECT_EQ(o.start, LaunchOptions::StartKind::Practice);
    // The text after the colon is the stage. 23 is accepted here, while 24 and -1 are refused in
    // the next test.
    EXPECT_EQ(o.practiceStage, 23);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.dumpStateFile, "-");
    EXPECT_EQ(o.frames, 600);
    ASSERT_TRUE(o.screen.has_value());
    EXPECT_EQ(o.screen->width, 1080);
    EXPECT_EQ(o.screen->height, 2340);
    EXPECT_FALSE(LaunchOptions().screen.has_value()) << "no --screen: the front's default";
}

TEST(LaunchOptions, RejectsBadInputWithAMessage) {
    // Rows cover unknown names, missing values, trailing characters and numbers out of range. A
    // --screen value has to be two positive plain numbers joined by one small x, so a sign, a
    // zero, a third part or a capital X fails. 3000000000 is more than a 32-bit int can hold.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "12x"},
        {"--lang", "fr"},
        {"--start", "tri"},
        {"--start", "practice:24"},
        {"--start", "practice:-1"},
        {"--frames", "-3"},
        {"--start", "practice:"},
        {"--screen"},
        {"--screen", "640"},
        {"--screen", "640x"},
        {"--screen", "x960"},
        {"--screen", "0x960"},
        {"--screen", "640x-960"},
        {"--screen", "+640x960"},
        {"--screen", "640x960x2"},
        {"--screen", "640X960"},
        {"--screen", "8193x960"},
        {"--screenshot-frame", "3000000000"},
        {"--asset-dir", "build/assets"},
        {"--asset-dir", ""},
        {"--remote-config", "file:///tmp/kx003.json"},
        {"--remote-config", "ftp://host/kx003.json"},
        {"--remote-config", "http://"},
        {"--remote-config", "HTTP//host"},
        {"--bench-window", "0"},
        {"--bench-window", "10s"},
        {"--bench-window", "5", "--headless"},  // it measures the window
        {"--no-draw"},                          // a window draws
        {"--no-draw", "--headless", "--screenshot", "a.png"},
    };
    for (const auto& args : cases) {
        // A new object and an empty message for each row, so text left by an earlier row cannot
        // satisfy the check on error.
        LaunchOptions o;
        std::string error;
        // Shows the first two arguments at most, enough to find the row. Each row needs at least
        // one, since args[0] is read unconditionally.
        const std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(LaunchOptions::parse(args, o, error)) << shown;
        EXPECT_FALSE(error.empty()) << shown;
    }
}

TEST(LaunchOptions, TakesTheLeaderboardOptionsAndRefusesBadOnes) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(LaunchOptions::parse({"--leaderboard", "https://rank.example:8765/",
                                      "--record-replay", "r.json", "--bot-pace", "human"},
                                     o, error))
        << error;
    // The address is kept as typed, with its port and closing slash.
    EXPECT_EQ(o.leaderboardUrl, "https://rank.example:8765/");
    EXPECT_EQ(o.recordReplayFile, "r.json");
    EXPECT_TRUE(o.botHumanPace);
    // Parses into the same object again. Fields not named this time go back to their defaults, so
    // the leaderboard address from the first call is gone.
    ASSERT_TRUE(LaunchOptions::parse({"--bot-pace", "default"}, o, error)) << error;
    EXPECT_FALSE(o.botHumanPace);
    EXPECT_TRUE(o.leaderboardUrl.empty()) << "no --leaderboard: the build's address";

    const std::vector<std::vector<std::string>> refused = {
        {"--bot-pace", "fast"},           {"--bot-pace"},    {"--leaderboard", "ftp://x"},
        {"--leaderboard", "file:///etc"}, {"--leaderboard"}, {"--record-replay"},
        {"--leaderboard", "http://"},
    };
    // The options object is reused here; the tests look at just the return value and the message,
    // not at the fields a refused line leaves behind.
    for (const auto& args : refused) {
        EXPECT_FALSE(LaunchOptions::parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(LaunchOptions, NoDrawGoesWithHeadless) {
    LaunchOptions o;
    std::string error;
    EXPECT_FALSE(o.noDraw);
    // The same flag without --headless is refused in the table above, because a window draws.
    ASSERT_TRUE(LaunchOptions::parse({"--headless", "--no-draw"}, o, error)) << error;
    EXPECT_TRUE(o.noDraw);
}

TEST(LaunchOptions, BenchWindowTakesItsSeconds) {
    LaunchOptions o;
    std::string error;
    // Accepted together with a start choice, but not with --headless, as the refused rows show.
    ASSERT_TRUE(LaunchOptions::parse({"--bench-window", "12", "--start", "try"}, o, error))
        << error;
    EXPECT_EQ(o.benchWindowSeconds, 12);
    // 0 can stand for no measurement because an explicit --bench-window 0 is refused.
    EXPECT_EQ(LaunchOptions().benchWindowSeconds, 0) << "no measurement unless asked";
}

}  // namespace
