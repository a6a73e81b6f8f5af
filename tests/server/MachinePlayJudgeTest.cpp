/*
 * Turns lists of frame gaps into replay scripts, parses them and checks what the pace judge makes
 * of them. Gaps are either written out or drawn by human() from a fixed seed. paced() writes them
 * as down and up lines, and measure() and isMachine() turn the parsed replay into a verdict. The
 * last test checks the parser itself by printing and rereading a script and by feeding it
 * malformed lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "server/MachinePlayJudge.h"
#include "server/Replay.h"

namespace {

// A replay whose touch-downs are these many frames apart, each touch held `hold` frames.
Replay paced(const std::vector<long>& gaps, long hold = 5) {
    std::string text;
    long f = 60;
    for (const long gap : gaps) {
        // The up never comes later than the next down: with a gap of 1 and a hold of 5, the touch
        // from frame 60 ends at 61, where the next one starts.
        text += "at " + Replay::timeOf(f) + " down 100 100\nat " +
                Replay::timeOf(f + std::min(hold, gap)) + " up 100 100\n";
        // No touch follows the last gap, so n gaps give n touch-downs but n - 1 intervals.
        f += gap;
    }
    Replay replay;
    std::string error;
    EXPECT_TRUE(replay.parse(text, error)) << error;
    return replay;
}

// Intervals drawn as a person's: log-normal around `medianMs` with this spread, never under
// `floorMs`, to the frame.
std::vector<long> human(int count, double medianMs, double sigma, double floorMs, long seed) {
    std::mt19937 rand(static_cast<unsigned>(seed));
    std::lognormal_distribution<double> draw(std::log(medianMs), sigma);
    std::vector<long> gaps;
    for (int i = 0; i < count; ++i) {
        const double ms = std::max(floorMs, draw(rand));
        // Rounding to whole frames can land a little under the floor: 140 ms is 8.4 frames and
        // becomes 8, or 133 ms.
        gaps.push_back(std::lround(ms * 60.0 / 1000.0));
    }
    return gaps;
}

TEST(MachinePlayJudgeTest, JudgesTheWholeGamesPace) {
    struct Case {
        const char* name;
        std::vector<long> gaps;
        bool machine;
    };
    std::vector<long> oneFastAnswer = human(60, 260.0, 0.35, 140.0, 3);
    oneFastAnswer[10] = 2;
    oneFastAnswer[11] = 3;
    std::vector<long> fastStreaks = human(60, 260.0, 0.35, 140.0, 4);
    // Gaps 0, 7, up to 49 become 4 frames (67 ms): 8 of the 59 intervals, about 14%, against 2 of
    // 59 in the list above.
    for (int i = 0; i < 8; ++i) {
        fastStreaks[i * 7] = 4;
    }
    const std::vector<Case> cases = {
        {"a tap every frame", std::vector<long>(100, 1), true},
        {"a tap every 12 frames", std::vector<long>(100, 12), true},
        {"a person's pace", human(100, 260.0, 0.35, 140.0, 1), false},
        {"a slow person's pace", human(100, 420.0, 0.5, 140.0, 2), false},
        {"a person's pace with one lucky fast answer", oneFastAnswer, false},
        {"fast for more than a tenth of the taps", fastStreaks, true},
        {"a steady 160 ms", human(100, 160.0, 0.3, 100.0, 5), true},
        {"too few touches to tell", std::vector<long>(6, 1), false},
    };
    for (const Case& c : cases) {
        const MachinePlayJudge::Pace pace = MachinePlayJudge::measure(paced(c.gaps));
        EXPECT_EQ(MachinePlayJudge::isMachine(pace), c.machine)
            << c.name << ": median " << pace.medianMs << " ms, fast " << pace.fastShare << ", same "
            << pace.sameShare;
    }
}

TEST(MachinePlayJudgeTest, CountsTouchDownsOnly) {
    // Ups one frame after each down would look like taps every frame if they counted.
    const MachinePlayJudge::Pace pace = MachinePlayJudge::measure(paced({20, 20, 20}, 1));
    EXPECT_EQ(pace.downs, 3);
    EXPECT_NEAR(pace.medianMs, 20 * 1000.0 / 60.0, 1e-9);
}

TEST(ReplayTest, EveryTouchLandsOnItsFrameAndPrintsBackToIt) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(replay.parse("at 0.016667 down 1 2\n\nat 1 up 3.25 -4\r\nat 1.5 down 5 6\n", error))
        << error;
    ASSERT_EQ(replay.touches().size(), 3u);
    EXPECT_EQ(replay.touches()[0].frame, 1);
    EXPECT_EQ(replay.touches()[1].frame, 60);
    EXPECT_EQ(replay.touches()[2].frame, 90);
    EXPECT_FALSE(replay.touches()[1].down);
    EXPECT_EQ(replay.script(),
              "at 0.016667 down 1 2\nat 1.000000 up 3.25 -4\nat 1.500000 down 5 6\n");
    Replay again;
    ASSERT_TRUE(again.parse(replay.script(), error));
    EXPECT_EQ(again.script(), replay.script());

    for (const char* bad :
         {"at 1 down 1", "at x down 1 1", "at 1 tap 1 1", "at -1 down 1 1", "at 1 down nan 1",
          "at 1 down 1 1e9", "at 1 dump", "at 1 screenshot /tmp/x.png"}) {
        EXPECT_FALSE(replay.parse(bad, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << bad;
    }
}

}  // namespace
