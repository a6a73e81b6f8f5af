/*
 * Parses short scripts with ReplayScript and checks the commands that come out, the moment each
 * one falls due and the error text for refused input. A parsed script keeps its commands sorted by
 * time rather than in source order, and takeDue removes them from the front as the time passed in
 * grows. The tests therefore index getCommands() by time order.
 */
#include "game/harness/ReplayScript.h"

#include <gtest/gtest.h>

namespace {

using Kind = ReplayScript::Kind;

TEST(ReplayScript, ParsesCommandsAndRunsThemInTimeOrder) {
    ReplayScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("# a comment\n"
                     "at 2 dump\n"
                     "\n"
                     "at 0.5 tap 160 100   # trailing comment\n"
                     "at 0.5 key back\n"
                     "at 3 screenshot out.png\n"
                     "at 4 bot on\n"
                     "at 9 quit\n",
                     error))
        << error;
    // Eight source lines give six commands, since the comment line and the blank one add none.
    ASSERT_EQ(script.getCommands().size(), 6u);

    EXPECT_TRUE(script.takeDue(0.49).empty());
    // The bound is inclusive: nothing is due at 0.49, both commands are at 0.5. Equal times keep
    // their source order, so the tap must come before the key.
    auto due = script.takeDue(0.5);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].kind, Kind::Tap);
    EXPECT_EQ(due[0].point, eng::Vec2(160, 100));
    EXPECT_EQ(due[1].kind, Kind::KeyBack);

    due = script.takeDue(5.0);  // everything up to now runs at once
    // Times 2, 3 and 4 fall due here. The two commands at 0.5 were already taken and must not come
    // back, and the quit at 9 stays, which keeps the script unfinished.
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].kind, Kind::Dump);
    EXPECT_EQ(due[1].file, "out.png");
    EXPECT_EQ(due[2].kind, Kind::BotOn);
    EXPECT_FALSE(script.isFinished());
    EXPECT_EQ(script.takeDue(9.0).at(0).kind, Kind::Quit);
    EXPECT_TRUE(script.isFinished());
}

TEST(ReplayScript, TouchesInPixelsKeepTheirKindAndSaySo) {
    struct Case {
        const char* line;
        Kind kind;
        bool inPixels;
    };
    const Case cases[] = {
        {"at 1 tap 10 20", Kind::Tap, false},   {"at 1 tappx 10 20", Kind::Tap, true},
        {"at 1 down 10 20", Kind::Down, false}, {"at 1 downpx 10 20", Kind::Down, true},
        {"at 1 up 10 20", Kind::Up, false},     {"at 1 uppx 10 20", Kind::Up, true},
    };
    for (const auto& c : cases) {
        ReplayScript script;
        std::string error;
        ASSERT_TRUE(script.parse(c.line, error)) << error;
        const auto& command = script.getCommands().at(0);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.inPixels, c.inPixels) << c.line;
        // Both spellings store 10 and 20 unchanged; parse converts nothing, and only inPixels
        // tells which unit was meant.
        EXPECT_EQ(command.point, eng::Vec2(10, 20)) << c.line;
    }
}

TEST(ReplayScript, ItemKeyAndEnemyTapsNameWhatTheyTap) {
    ReplayScript script;
    std::string error;
    ASSERT_TRUE(script.parse("at 2 tapitem 401\nat 3 tapkey 7\nat 4 tapenemy\n", error)) << error;
    EXPECT_EQ(script.getCommands().at(0).kind, Kind::TapItem);
    EXPECT_EQ(script.getCommands().at(0).tag, 401);
    EXPECT_EQ(script.getCommands().at(1).kind, Kind::TapKey);
    EXPECT_EQ(script.getCommands().at(1).tag, 7);
    EXPECT_EQ(script.getCommands().at(2).kind, Kind::TapEnemy);
}

TEST(ReplayScript, MalformedLinesNameTheLine) {
    // Several entries sit just past a limit: 401 is accepted as an item but 399 and 500 are not,
    // key 7 passes but 10 fails. An exponent is refused in a time yet allowed in a coordinate,
    // where 1e30 is still too large.
    const char* cases[] = {
        "at x tap 1 2",     "at 1 tap 1",         "at 1 tap 1 2 3", "tap 1 2",
        "at 1 key home",    "at 1 bot maybe",     "at 1 fly",       "at -1 dump",
        "at 1 screenshot",  "at 1 dump now",      "at 1e999 dump",  "at 1 tappx 1",
        "at 1 px 1 2",      "at 1 keypx back",    "at 1 tapitem",   "at 1 tapitem 399",
        "at 1 tapitem 500", "at 1 tapitem 401.5", "at 1 tapkey 10", "at 1 tapkey",
        "at 1 tapenemy 3",  "at 0x10 dump",       "at 1e308 dump",  "at 1e2 dump",
        "at inf dump",      "at nan dump",        "at +1 dump",     "at 86400.5 dump",
        "at 1 tap 0x10 2",  "at 1 tap 1e30 2",    "at 1 tap 1 -",   "at 1 tapkey 0x5",
    };
    for (const char* line : cases) {
        ReplayScript script;
        std::string error;
        EXPECT_FALSE(script.parse(std::string("at 0 dump\n") + line + "\n", error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(ReplayScript, TimesAreDecimalsWithinADayAndCoordinatesMaySign) {
    ReplayScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("at 0 dump\nat 86400 quit\nat 1. tap -2.5 1e-05\nat 007 dump\n", error))
        << error;
    ASSERT_EQ(script.getCommands().size(), 4u);
    // Sorted times are 0, 1, 7 and 86400, so the tap, third in the source, lands at index 1, and
    // the quit moves to the end.
    EXPECT_EQ(script.getCommands()[1].point, eng::Vec2(-2.5f, 1e-05f));
    EXPECT_DOUBLE_EQ(script.getCommands()[2].time, 7.0);
    EXPECT_DOUBLE_EQ(script.getCommands()[3].time, ReplayScript::kMaxTime);
}

// A huge or binary line is quoted as a short excerpt, every byte printable.
TEST(ReplayScript, ErrorsQuoteAShortEscapedExcerpt) {
    struct Case {
        std::string line;
        std::string shown;
    };
    // The excerpt stops after 60 source characters: "at 1 " is 5, so 55 of the z's remain before
    // the dots. A backslash is escaped too, so it can't be confused with the start of an escaped
    // byte.
    const Case cases[] = {
        {"at 1 fly \x1b[31m\xff", "at 1 fly \\x1b[31m\\xff"},
        {"at 1 " + std::string(1 << 20, 'z'), std::string("at 1 ") + std::string(55, 'z') + "..."},
        {"at 1 tap 1\\2", "at 1 tap 1\\x5c2"},
    };
    for (const Case& c : cases) {
        ReplayScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.line + "\n", error));
        EXPECT_LT(error.size(), 600u);
        EXPECT_NE(error.find("'" + c.shown + "'"), std::string::npos) << error.substr(0, 600);
        for (const char ch : error) {
            // Where char is signed, bytes from 0x80 up are negative and fail the first comparison;
            // where it is unsigned they fail the second. A line feed fails as well.
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << static_cast<int>(ch);
        }
    }
}

}  // namespace
