/*
 * Checks how FixedStepClock turns uneven frame times into a count of fixed steps. Each advance()
 * adds the measured time to what is pending and returns the steps due, at most the cap, and the
 * remainder carries over to the next call.
 */
#include "engine/platform/FixedStepClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kCap = 6;

struct Case {
    const char* what;
    std::vector<double> frames;  // wall time between display frames, seconds
    std::vector<int> steps;      // steps due after each
};

// The web loop's rule: whole fixed steps from measured frames, so a recorded game replays alike.
TEST(FixedStepClockTest, TurnsMeasuredFramesIntoWholeSteps) {
    // A step may be taken slightly early, which leaves the pending time negative. With frames 0.8
    // ms short it goes to -0.8 and -1.6 ms, and the third would need -2.4 ms, beyond the slack, so
    // no step is due.
    const Case cases[] = {
        {"a 60 Hz display steps once a frame", {kStep, kStep, kStep}, {1, 1, 1}},
        {"a frame twice as late runs two", {2 * kStep, kStep}, {2, 1}},
        {"a 120 Hz display steps every other frame",
         {kStep / 2, kStep / 2, kStep / 2, kStep / 2},
         {0, 1, 0, 1}},
        {"a little early still steps, and pays it back",
         {kStep - 0.001, kStep + 0.001, kStep},
         {1, 1, 1}},
        {"a display that stays early skips a step once the slack is spent",
         {kStep - 0.0008, kStep - 0.0008, kStep - 0.0008},
         {1, 1, 0}},
        {"jitter around the step never skips a frame",
         {kStep + 0.0015, kStep - 0.0015, kStep + 0.0015, kStep - 0.0015},
         {1, 1, 1, 1}},
        {"a stall runs at most the cap and forgets the rest", {2.0, kStep}, {kCap, 1}},
        {"time running backwards counts as none", {-1.0, kStep}, {0, 1}},
    };
    for (const Case& c : cases) {
        eng::FixedStepClock clock(kStep, kCap);
        std::vector<int> got;
        for (double frame : c.frames) {
            got.push_back(clock.advance(frame));
        }
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

TEST(FixedStepClockTest, KeepsTheLongRunRateExact) {
    eng::FixedStepClock clock(kStep, kCap);
    // Ten seconds of a display at 59.94 Hz with alternating jitter: 599.4 steps are due.
    int steps = 0;
    const double frame = 1.0 / 59.94;
    for (int i = 0; i < 599; ++i) {
        steps += clock.advance(frame + (i % 2 == 0 ? 0.001 : -0.001));
    }
    // The 599 frames add up to about 9.993 s, which holds 599 whole steps; the bounds accept 598
    // or 599.
    EXPECT_NEAR(steps, 599.4 - 0.5, 1.0);
    EXPECT_GT(clock.getPending(), -eng::FixedStepClock::kJitterSlackSeconds - 1e-9);
    EXPECT_LT(clock.getPending(), kStep);
}

// Without the reset the second call would have 0.5 + 0.6 = 1.1 steps pending and return 1.
TEST(FixedStepClockTest, ResetForgetsTimeNotStepped) {
    eng::FixedStepClock clock(kStep, kCap);
    EXPECT_EQ(clock.advance(kStep * 0.5), 0);
    clock.reset();
    EXPECT_EQ(clock.advance(kStep * 0.6), 0) << "half a step forgotten: 0.6 of a step is not due";
    EXPECT_EQ(clock.advance(kStep * 0.4), 1);
}

}  // namespace
