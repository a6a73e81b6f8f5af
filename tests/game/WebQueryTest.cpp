/*
 * Checks how WebQuery::toOptions turns the name and value pairs of a page address into
 * LaunchOptions. The tests hand over ready-made pairs, so splitting an address into pairs is not
 * covered here. They tell three outcomes apart: a value taken over, a name or leaderboard address
 * dropped while the call still succeeds, and a bad value that makes the whole call return false.
 */
#include "game/harness/WebQuery.h"

#include <gtest/gtest.h>

namespace {

using Query = std::vector<std::pair<std::string, std::string>>;

TEST(WebQueryTest, AnAddressAsksForTheCommandLinesStartAndBot) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(WebQuery::toOptions(
        {{"bot", "1"}, {"start", "practice:5"}, {"lang", "ja"}, {"seed", "42"}, {"verbose", ""}},
        options, error))
        << error;
    EXPECT_TRUE(options.bot);
    EXPECT_EQ(options.start, LaunchOptions::StartKind::Practice);
    // The start value carries two settings around its colon: "practice:5" gives the Practice kind
    // and stage 5.
    EXPECT_EQ(options.practiceStage, 5);
    EXPECT_EQ(options.lang, "ja");
    ASSERT_TRUE(options.seed.has_value());
    EXPECT_EQ(*options.seed, 42);
    // An empty value switches a flag on, so a bare name in the address is enough.
    EXPECT_TRUE(options.verbose);

    LaunchOptions off;
    ASSERT_TRUE(WebQuery::toOptions({{"bot", "0"}, {"verbose", "no"}}, off, error)) << error;
    EXPECT_FALSE(off.bot);
    EXPECT_FALSE(off.verbose);
}

// A shared address reaches nothing but how the game starts: files, addresses and the headless
// switches of the command line are not names it can use.
TEST(WebQueryTest, OtherNamesAreIgnoredAndBadValuesRefused) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(WebQuery::toOptions({{"remote-config", "https://elsewhere.example/doc.json"},
                                     {"data-dir", "/"},
                                     {"script", "/etc/passwd"},
                                     {"--headless", ""},
                                     {"utm_source", "x"}},
                                    options, error))
        << error;
    EXPECT_TRUE(options.remoteConfigUrl.empty());
    EXPECT_TRUE(options.dataDir.empty());
    EXPECT_TRUE(options.scriptFile.empty());
    EXPECT_FALSE(options.headless);

    // Each query has a known name with a value that is refused: stage 24, a language other than
    // those taken, and a seed that is not a number.
    const Query bad[] = {{{"start", "practice:24"}}, {{"lang", "fr"}}, {{"seed", "many"}}};
    for (const Query& query : bad) {
        LaunchOptions refused;
        EXPECT_FALSE(WebQuery::toOptions(query, refused, error)) << query[0].second;
        EXPECT_FALSE(error.empty());
    }
}

// The leaderboard's address is the one address a page's address may name, and only as http or
// https; any other costs the leaderboard alone, not the rest of what the address asks.
TEST(WebQueryTest, TheLeaderboardTakesOnlyWebAddressesAndTheBotAPace) {
    struct Case {
        const char* address;
        const char* kept;
    };
    // The second column is what leaderboardUrl must hold afterwards; an empty string means the
    // address was dropped.
    const Case cases[] = {{"https://rank.example/", "https://rank.example/"},
                          {"http://127.0.0.1:8765", "http://127.0.0.1:8765"},
                          {"javascript:alert(1)", ""},
                          {"file:///etc/passwd", ""},
                          {"ftp://rank.example/", ""},
                          {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(WebQuery::toOptions({{"leaderboard", c.address}, {"bot", "1"}, {"seed", "9"}},
                                        options, error))
            << error;
        EXPECT_EQ(options.leaderboardUrl, c.kept);
        EXPECT_TRUE(options.bot);
        // value_or(0) turns a missing seed into a failed comparison instead of a read of an empty
        // optional.
        EXPECT_EQ(options.seed.value_or(0), 9);
    }

    LaunchOptions human;
    std::string error;
    ASSERT_TRUE(WebQuery::toOptions({{"botPace", "human"}}, human, error)) << error;
    EXPECT_TRUE(human.botHumanPace);
    // Unlike a bad leaderboard address, an unknown pace fails the whole call.
    LaunchOptions refused;
    EXPECT_FALSE(WebQuery::toOptions({{"botPace", "fast"}}, refused, error));
}

}  // namespace
