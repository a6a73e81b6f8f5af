/*
 * Checks on which frame an action shows progress, completes and hands over to the next one. The
 * tests attach an action to a node of the running scene, advance the engine frame by frame, and
 * compare positions, counts of running actions and frame numbers noted by callbacks. At normal
 * speed an action run before frame 1 gets a zero step on that frame and 1/60 s on each later one,
 * so d seconds end on frame 1 + ceil(60 d). A change to that first step would shift nearly all the
 * numbers here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/action/action.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTest.h"

namespace {

using namespace eng;

class ActionTiming : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        scene()->addChild(node);
    }
    // The frame whose update is running now.
    static uint64_t currentFrame() { return frameNumber() + 1; }
    // Appends the running frame's number to the vector when the action's turn comes. The vector is
    // captured by reference, so it must outlive the last frame in which the action can run.
    CallFunc* record(std::vector<uint64_t>& into) {
        return CallFunc::create([&into] { into.push_back(currentFrame()); });
    }

    Node* node = nullptr;
};

TEST_F(ActionTiming, IntervalShowsZeroFirstAndCompletesOnTheFrameItsTimeIsReached) {
    // Run before frame 1: frame 1 shows progress 0, frame 1 + k shows k / 27.
    node->runAction(MoveTo::create(0.45f, Vec2(270.0f, 0.0f)));
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    frames(9);  // frame 10
    EXPECT_NEAR(node->getPositionX(), 270.0f * 9.0f / 27.0f, 1e-3f);
    frames(17);  // frame 27: one frame short
    EXPECT_NEAR(node->getPositionX(), 260.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);  // frame 28 = 1 + ceil(0.45 * 60)
    EXPECT_FLOAT_EQ(node->getPositionX(), 270.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, FrameOfCompletionForSeveralDurations) {
    struct Case {
        float duration;
        uint64_t expectedFrame;  // run before frame 1
    };
    // 0 s ends within the zero step itself, on frame 1; 1/60 s needs one step more; 0.7 s is 42
    // steps, so frame 43.
    for (const Case& c : {Case{0.0f, 1}, Case{1.0f / 60.0f, 2}, Case{0.45f, 28}, Case{0.5f, 31},
                          Case{1.0f, 61}, Case{0.7f, 43}}) {
        // The expected numbers count from frame 1, so the engine starts over for each duration.
        restart();
        std::vector<uint64_t> done;
        node->runAction(Sequence::create(DelayTime::create(c.duration), record(done)));
        frames(70);
        ASSERT_EQ(done.size(), 1u) << c.duration;
        EXPECT_EQ(done[0], c.expectedFrame) << c.duration;
    }
}

TEST_F(ActionTiming, SequenceRunsItsPartsBackToBackAndInstantsFireOnTheirFrame) {
    std::vector<uint64_t> a, b, c;
    // The delay's 18 steps end on frame 19, where b is noted. The move begins on that same frame
    // without losing one, so its 12 steps end on frame 31, together with c.
    node->runAction(Sequence::create({record(a), DelayTime::create(0.3f), record(b),
                                      MoveBy::create(0.2f, Vec2(10.0f, 0.0f)), record(c)}));
    frames(20);
    EXPECT_NEAR(node->getPositionX(), 10.0f / 12.0f, 1e-4f);  // frame 20: 1/12 of the move
    frames(20);
    EXPECT_EQ(a, std::vector<uint64_t>{1});
    EXPECT_EQ(b, std::vector<uint64_t>{19});
    EXPECT_EQ(c, std::vector<uint64_t>{31});
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(ActionTiming, LaterPartsOfASequenceReadTheirStartWhenTheirTurnComes) {
    // The first move ends on frame 7, where the callback sets y to 100. Three of the last move's
    // six steps later, y is 100 - 80 / 2 = 60; a start read when the sequence was built would give
    // 10 instead.
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(5.0f, 0.0f)),
                                     CallFunc::create([this] { node->setPositionY(100.0f); }),
                                     MoveTo::create(0.1f, Vec2(5.0f, 20.0f)), nullptr));
    frames(10);  // halfway through the second move, which started from y = 100
    EXPECT_NEAR(node->getPositionX(), 5.0f, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 60.0f, 1e-3f);
    frames(3);
    EXPECT_FLOAT_EQ(node->getPositionY(), 20.0f);
}

TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestPart) {
    std::vector<uint64_t> spawnDone, shortDone;
    // The move needs 42 steps and the inner delay 18, so what follows the spawn waits until frame
    // 43.
    node->runAction(Sequence::create(
        Spawn::create({MoveTo::create(0.7f, Vec2(70.0f, 0.0f)),
                       Sequence::create(DelayTime::create(0.3f), record(shortDone))}),
        record(spawnDone)));
    frames(50);
    EXPECT_EQ(shortDone, std::vector<uint64_t>{19});
    EXPECT_EQ(spawnDone, std::vector<uint64_t>{43});
    EXPECT_FLOAT_EQ(node->getPositionX(), 70.0f);
}

// The variadic create of both groups ends its list at the first null; the list form skips a
// null and goes on.
TEST_F(ActionTiming, VariadicCreateEndsAtTheFirstNullAndTheListFormSkipsIt) {
    auto delay = [](float seconds) { return DelayTime::create(seconds); };
    struct Case {
        const char* form;
        std::function<ActionInterval*()> make;
        float duration;
    };
    // The duration tells which parts were kept: for both, the sum 0.3 in a sequence and the larger
    // 0.2 in a spawn; 0.1 when the list ended early. A leading null still yields an object, of
    // duration 0.
    const Case cases[] = {
        {"Sequence(a, b)", [&] { return Sequence::create(delay(0.1f), delay(0.2f)); }, 0.3f},
        {"Sequence(a, b, null)",
         [&] { return Sequence::create(delay(0.1f), delay(0.2f), nullptr); }, 0.3f},
        {"Sequence(a, null, b)",
         [&] { return Sequence::create(delay(0.1f), nullptr, delay(0.2f)); }, 0.1f},
        {"Sequence(null, a)", [&] { return Sequence::create(nullptr, delay(0.1f)); }, 0.0f},
        {"Sequence{a, null, b}",
         [&] {
             return Sequence::create({delay(0.1f), nullptr, delay(0.2f)});
         },
         0.3f},
        {"Spawn(a, b)", [&] { return Spawn::create(delay(0.1f), delay(0.2f)); }, 0.2f},
        {"Spawn(a, null, b)", [&] { return Spawn::create(delay(0.1f), nullptr, delay(0.2f)); },
         0.1f},
        {"Spawn{a, null, b}",
         [&] {
             return Spawn::create({delay(0.1f), nullptr, delay(0.2f)});
         },
         0.2f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.make()->getDuration(), c.duration) << c.form;
    }
}

TEST_F(ActionTiming, RepeatRunsItsActionAfreshEachTime) {
    std::vector<uint64_t> ticks;
    // A round is 15 steps and starts on the frame the one before it ended. MoveBy takes its start
    // anew each round, so three rounds add up to x = 3.
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.25f, Vec2(1.0f, 0.0f)), record(ticks)), 3));
    frames(60);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{16, 31, 46}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 3.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatForeverKeepsAnExactPeriod) {
    std::vector<uint64_t> ticks;
    // A round is 30 steps. One frame lost at each turn would show as 31, 62, 93 instead of 31, 61,
    // 91.
    auto* forever = RepeatForever::create(Sequence::create(DelayTime::create(0.5f), record(ticks)));
    node->runAction(forever);
    frames(125);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{31, 61, 91, 121}));
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, SpeedCanBeChangedWhileItRuns) {
    auto* speed = Speed::create(MoveTo::create(1.0f, Vec2(60.0f, 0.0f)), 1.0f);
    speed->setTag(100);
    node->runAction(speed);
    frames(31);  // 0.5 s at speed 1
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    // Speed 0 holds the progress where it is, but the action stays on the node and can be sped up
    // again.
    static_cast<Speed*>(node->getActionByTag(100))->setSpeed(0.0f);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    speed->setSpeed(2.0f);
    EXPECT_FLOAT_EQ(speed->getSpeed(), 2.0f);
    // At speed 2 a frame adds 2/60 s: 14 frames carry x from 30 to 58, and the fifteenth reaches
    // 60 and ends the action.
    frames(14);
    EXPECT_NEAR(node->getPositionX(), 58.0f, 1e-3f);
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getActionByTag(100), nullptr);
}

TEST_F(ActionTiming, GlobalTimeScaleSpeedsUpActionsAndSteps) {
    director()->getScheduler()->setTimeScale(5.0f);
    std::vector<uint64_t> done;
    float stepped = 0.0f;
    node->schedule([&](float dt) { stepped += dt; }, 0.0f, "clock");
    node->runAction(Sequence::create(DelayTime::create(1.0f), record(done)));
    frames(13);  // the zero step, then 12 steps of 5/60 s
    EXPECT_EQ(done, std::vector<uint64_t>{13});
    // Unlike the action, the scheduled function gets a full step on the first frame too: 13 steps
    // of 5/60 s make 13/12 s.
    EXPECT_NEAR(stepped, 13.0f / 12.0f, 1e-4f);
    director()->getScheduler()->setTimeScale(1.0f);
    frames(1);
    EXPECT_NEAR(stepped, 13.0f / 12.0f + 1.0f / 60.0f, 1e-4f);
}

}  // namespace
