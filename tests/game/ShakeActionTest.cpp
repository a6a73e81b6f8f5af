/*
 * Runs ShakeAction on a node frame by frame and checks the jitter of each step, the position left
 * at the end, and what early stops and overlapping shakes do to it. The jitter draws from the
 * shared random generator, so exact positions can be predicted only after seeding it.
 */
#include "game/widgets/ShakeAction.h"

#include <gtest/gtest.h>

#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Node.h"
#include "tests/game/fakes/CircleSceneTestBase.h"

namespace {

class ShakeActionTest : public CircleSceneTestBase {
protected:
    void SetUp() override {
        // The scene belongs to the base class, so its SetUp has to run before addChild uses it.
        CircleSceneTestBase::SetUp();
        node = eng::Node::create();
        node->setPosition(eng::Vec2(5, 5));
        scene->addChild(node);
    }
    eng::Node* node = nullptr;
};

TEST_F(ShakeActionTest, EachStepDrawsXThenYInsideTheBox) {
    eng::Rand48::shared().seed48(7);
    // A private generator with the same seed replays the shared one's draws; any other draw from
    // the shared one in between would shift the sequence.
    eng::Rand48 expected(7);
    node->runAction(ShakeAction::create(0.5f, eng::Vec2(3, 2), eng::Vec2(100, 200), true));
    startClock();
    for (int i = 0; i < 20; ++i) {
        frames(1);
        const float u1 = expected.nextUnit();
        const float u2 = expected.nextUnit();
        // The amplitude is half the box's width: a draw of 0.25 gives 100 + 1.5 - 3 = 98.5.
        EXPECT_FLOAT_EQ(node->getPositionX(), 100 + 6 * u1 - 3);
        EXPECT_FLOAT_EQ(node->getPositionY(), 200 + 4 * u2 - 2);
    }
}

TEST_F(ShakeActionTest, RestoreDecidesWhereTheNodeIsLeft) {
    const eng::Vec2 start(100, 200);
    node->runAction(ShakeAction::create(0.5f, 3.0f, start, false));
    startClock();
    runUntil(0.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NE(node->getPosition(), start);
    EXPECT_NEAR(node->getPositionX(), start.x, 3.0f);
    EXPECT_NEAR(node->getPositionY(), start.y, 3.0f);

    // The node starts off its mark here, so ending on start shows that the position passed in is
    // restored.
    node->runAction(ShakeAction::create(0.5f, 3.0f, start, true));
    startClock();
    runUntil(0.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), start);
}

TEST_F(ShakeActionTest, StoppedEarlyOrInsideASequenceStillRestores) {
    const eng::Vec2 start(40, 60);
    auto* shake = ShakeAction::create(1.0f, 5.0f, start, true);
    shake->setTag(9);
    node->runAction(eng::Sequence::create({eng::DelayTime::create(0), shake}));
    frames(10);
    EXPECT_NE(node->getPosition(), start);
    // Only the sequence runs on the node directly, so the stop has to reach the shake inside it
    // for the position to be restored.
    node->stopAllActions();
    EXPECT_EQ(node->getPosition(), start);

    node->runAction(ShakeAction::create(1.0f, 5.0f, start, true))->setTag(9);
    frames(3);
    node->stopActionByTag(9);
    EXPECT_EQ(node->getPosition(), start);
}

TEST_F(ShakeActionTest, OverlappingShakesLeaveTheNodeAtItsRestPosition) {
    // A second shake made while a first one jitters the node takes the node's shaken
    // position as its start; either may end first.
    struct Case {
        float first;
        float second;
    };
    for (const Case c : {Case{0.1f, 0.075f}, Case{0.05f, 0.3f}}) {
        // Each pass relies on the one before having returned the node to (5, 5), as its current
        // position is passed as the start.
        node->runAction(ShakeAction::create(c.first, 5.0f, node->getPosition(), true));
        frames(3);
        ASSERT_NE(node->getPosition(), eng::Vec2(5, 5));
        auto* second = ShakeAction::create(c.second, 1.0f, node->getPosition(), true);
        node->runAction(second);
        // Running the second shake replaces the start it was given with the rest position of the
        // first; otherwise, ending last, it would restore the node to a jittered spot.
        EXPECT_EQ(second->getStartPosition(), eng::Vec2(5, 5)) << "jitters around the rest";
        frames(30);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getPosition(), eng::Vec2(5, 5));
    }
}

}  // namespace
