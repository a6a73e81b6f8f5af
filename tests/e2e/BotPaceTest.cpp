// The bot's two paces against the leaderboard's machine-play limits, measured on the touches of
// whole recorded Try games. The service refuses a game of at least 8 touches when the median
// interval between successive touch-downs is under 180 ms, or when more than 10 % of them are
// under 100 ms. The human pace must pass. The default pace taps every 13 frames (217 ms), which
// those two limits let through; what gives it away is that its intervals never vary, so the
// steadiness limit below (an interquartile range under one frame) is the one that refuses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/KobetaFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMinTouches = 8;
constexpr double kMedianLimitMs = 180.0;
constexpr double kFastMs = 100.0;
constexpr double kFastShareLimit = 0.10;
constexpr double kSteadyLimitMs = 1000.0 / 60.0;

struct Verdict {
    bool slowMedianFails;  // the median interval is under the limit
    bool fastShareFails;   // too many intervals are under 100 ms
    bool steadyFails;      // the intervals barely vary
};

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const size_t low = static_cast<size_t>(at);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

Verdict judge(const std::vector<double>& downs) {
    std::vector<double> intervals;
    for (size_t i = 1; i < downs.size(); ++i) {
        intervals.push_back((downs[i] - downs[i - 1]) * 1000.0);
    }
    const auto fast =
        std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms < kFastMs; });
    return {quantile(intervals, 0.5) < kMedianLimitMs,
            static_cast<double>(fast) > kFastShareLimit * static_cast<double>(intervals.size()),
            quantile(intervals, 0.75) - quantile(intervals, 0.25) < kSteadyLimitMs};
}

using BotPaceTest = KobetaFixture;

TEST_F(BotPaceTest, TheHumanPacePassesTheMachineLimitsAndTheDefaultPaceIsRefused) {
    struct Case {
        const char* pace;
        int seed;
        Verdict expected;
    };
    const Case cases[] = {
        {"human", 3, {false, false, false}},
        {"human", 21, {false, false, false}},
        {"default", 3, {false, false, true}},
        {"default", 21, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pace) + " seed " + std::to_string(c.seed));
        fs::remove_all(path("data"));
        const fs::path record = path("record.json");
        fs::remove(record);
        const ShellRun game =
            run("--start try --seed " + std::to_string(c.seed) + " --lang en --bot --bot-pace " +
                c.pace + " --record-replay '" + record.string() + "' --frames 4000");
        ASSERT_EQ(game.exitCode, 0) << game.output;
        std::ifstream in(record);
        const nlohmann::json submission = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(submission.is_object()) << "the game reached its end";
        std::vector<double> downs;
        std::istringstream lines(submission["replay"].get<std::string>());
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string at;
            double time = 0.0;
            std::string verb;
            words >> at >> time >> verb;
            if (verb == "down") {
                downs.push_back(time);
            }
        }
        ASSERT_GE(downs.size(), kMinTouches);
        const Verdict verdict = judge(downs);
        EXPECT_EQ(verdict.slowMedianFails, c.expected.slowMedianFails);
        EXPECT_EQ(verdict.fastShareFails, c.expected.fastShareFails);
        EXPECT_EQ(verdict.steadyFails, c.expected.steadyFails);
    }
}

}  // namespace
