#include "game/harness/ShotPlan.h"

#include <gtest/gtest.h>

#include "game/harness/BlurHistory.h"

namespace {

using Pass = CTilvBlur::Pass;

// The frames a shot depends on reach back to the last frame without lasers; frames where the blur
// does nothing (effects off) neither start nor end that stretch.
TEST(ShotPlan, DrawsEachShotFromTheLastFrameThatResetTheBlur) {
    const Pass passes[] = {Pass::Active, Pass::Active, Pass::Reset, Pass::Reset, Pass::Active,
                           Pass::None,   Pass::Active, Pass::Reset, Pass::Reset, Pass::Reset};
    BlurHistory history;
    ShotPlan plan;
    for (uint64_t frame = 1; frame <= 10; ++frame) {
        history.frameStepped(frame, passes[frame - 1]);
        if (frame == 2 || frame == 7 || frame == 9) {
            plan.add(frame, history.getDependsFrom());
        }
    }
    plan.add(7, 1);  // a second picture of a frame shot already changes nothing
    ASSERT_EQ(plan.getShots().size(), 3u);
    EXPECT_EQ(plan.find(2)->drawFrom, 1u) << "no reset before it: from the first frame";
    EXPECT_EQ(plan.find(7)->drawFrom, 4u);
    EXPECT_EQ(plan.find(9)->drawFrom, 9u) << "a frame without lasers depends on itself alone";
    EXPECT_EQ(plan.find(8), nullptr);
    const bool drawn[] = {true, true, false, true, true, true, true, false, true, false};
    for (uint64_t frame = 1; frame <= 10; ++frame) {
        EXPECT_EQ(plan.draws(frame), drawn[frame - 1]) << "frame " << frame;
    }
}

// The plan crosses a pipe from the look-ahead: a report cut short (the child died) or damaged is
// no plan, never a shorter one.
TEST(ShotPlan, ReadsBackOnlyAWholeReport) {
    ShotPlan plan;
    plan.add(200, 86);
    plan.add(340, 310);
    const std::string report = plan.serialise();
    const auto back = ShotPlan::parse(report);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->getShots().size(), 2u);
    EXPECT_EQ(back->find(340)->drawFrom, 310u);
    EXPECT_TRUE(ShotPlan::parse("end\n").has_value()) << "a run with no shot is a plan too";
    for (const std::string& bad :
         {report.substr(0, report.size() - 4), std::string(), std::string("shot 5 9\nend\n"),
          std::string("shot 5\nend\n"), std::string("frame 5 1\nend\n")}) {
        EXPECT_FALSE(ShotPlan::parse(bad).has_value()) << bad;
    }
}

}  // namespace
