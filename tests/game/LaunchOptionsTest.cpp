#include "game/harness/LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchOptions, ParsesEveryOption) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(
        LaunchOptions::parse({"--headless", "--data-dir", "/tmp/d", "--lang", "ja", "--seed", "-12",
                              "--remote-config", "http://127.0.0.1/x", "--start", "practice:23",
                              "--script", "s.txt", "--dump-state", "-", "--bot", "--frames", "600"},
                             o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.lang, "ja");
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, -12);
    EXPECT_EQ(o.remoteConfigUrl, "http://127.0.0.1/x");
    EXPECT_EQ(o.start, LaunchOptions::StartKind::Practice);
    EXPECT_EQ(o.practiceStage, 23);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.dumpStateFile, "-");
    EXPECT_EQ(o.frames, 600);
}

TEST(LaunchOptions, RejectsBadInputWithAMessage) {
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
    };
    for (const auto& args : cases) {
        LaunchOptions o;
        std::string error;
        EXPECT_FALSE(LaunchOptions::parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
