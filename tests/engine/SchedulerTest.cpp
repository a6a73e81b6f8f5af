/*
 * Advances a small scene a known number of frames and checks which callbacks ran, in which frame
 * and with what time step. Callbacks are attached through the scheduler, through a node or as
 * actions, and they write to locals that are compared after frames(n) returns. The expected
 * numbers assume frames of 1/60 second. They also depend on the order inside a frame, which is
 * updates, then steps, then actions, and on an action spending its first frame on a step of zero
 * length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTest.h"

namespace {

using namespace eng;

class SchedulerTest : public EngineTest {
protected:
    Scheduler* scheduler() const { return director()->getScheduler(); }
    // Number of the frame being run, counted from 1, for use inside a callback. frameNumber()
    // still gives the count of finished frames there, so a callback in the very first frame sees 0
    // + 1.
    static uint64_t currentFrame() { return frameNumber() + 1; }
    std::vector<std::string> events;
};

// The callbacks are registered in nearly the reverse of the expected order, so registration order
// alone cannot pass. Priorities run from low to high, -1 before 5, and the two updates of priority
// 5 keep the order in which they were added.
TEST_F(SchedulerTest, OneFrameRunsUpdatesByPriorityThenStepsThenActions) {
    int a = 0, b = 0;
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(CallFunc::create([&] { events.push_back("action"); }));
    scheduler()->schedule([&](float) { events.push_back("step"); }, &a, 0.0f, 0, 0.0f, false,
                          "step");
    scheduler()->scheduleUpdate(&a, 5, false, [&](float) { events.push_back("update 5"); });
    scheduler()->scheduleUpdate(&b, -1, false, [&](float) { events.push_back("update -1"); });
    scheduler()->scheduleUpdate(node, 5, false, [&](float) { events.push_back("update 5 later"); });
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"update -1", "update 5", "update 5 later", "step",
                                                "action"}));
}

TEST_F(SchedulerTest, AStepScheduledDuringAFrameFirstRunsInTheNext) {
    int owner = 0;
    std::vector<uint64_t> ran;
    // Updates run before steps, so a step added here in frame 3 could still be reached in the same
    // frame. The scheduler must hold it back, and with a delay of 0 it then runs in frame 4.
    scheduler()->scheduleUpdate(&owner, 0, false, [&](float) {
        if (currentFrame() == 3) {
            scheduler()->scheduleOnce([&](float) { ran.push_back(currentFrame()); }, &owner, 0.0f,
                                      false, "once");
        }
    });
    frames(6);
    EXPECT_EQ(ran, std::vector<uint64_t>{4});
    // A one-shot step removes itself after its run, which leaves its key free.
    EXPECT_FALSE(scheduler()->isScheduled("once", &owner));
}

TEST_F(SchedulerTest, DelaysIntervalsAndRepeatsLandOnWholeFrames) {
    Node* node = Node::create();
    scene()->addChild(node);
    std::vector<uint64_t> once, repeated, every;
    std::vector<float> passed;
    node->scheduleOnce([&](float) { once.push_back(currentFrame()); }, 0.5f, "once");
    // Interval 0.1 s, two repeats after the first run, delay 0.5 s. At 60 frames a second the
    // delay is 30 frames and the interval 6, which gives frames 30, 36 and 42.
    node->schedule(
        [&](float dt) {
            repeated.push_back(currentFrame());
            passed.push_back(dt);
        },
        0.1f, 2, 0.5f, "repeat");
    node->schedule([&](float) { every.push_back(currentFrame()); }, 1.0f / 30.0f, "drain");
    frames(60);
    EXPECT_EQ(once, std::vector<uint64_t>{30});
    EXPECT_EQ(repeated, (std::vector<uint64_t>{30, 36, 42}));  // first, then two more
    ASSERT_EQ(passed.size(), 3u);
    // The first call gets the whole delay as its time step and later calls get the interval, not
    // the length of a single frame.
    EXPECT_NEAR(passed[0], 0.5f, 1e-4f);
    EXPECT_NEAR(passed[1], 0.1f, 1e-4f);
    // 1/30 s is two frames, so the step runs in frames 2, 4 and so on up to 60, 30 times in all.
    // It has no repeat limit and stays scheduled, unlike "repeat".
    EXPECT_EQ(every.size(), 30u);
    EXPECT_EQ(every.front(), 2u);
    EXPECT_FALSE(node->isScheduled("repeat"));
    EXPECT_TRUE(node->isScheduled("drain"));
}

TEST_F(SchedulerTest, StepsMayUnscheduleThemselvesAndOthersWhileRunning) {
    Node* node = Node::create();
    scene()->addChild(node);
    int self = 0, victim = 0, replaced = 0, replacement = 0;
    node->schedule(
        [&](float) {
            ++self;
            // The callback goes on using its captures after unscheduling itself, so the scheduler
            // has to keep the running function alive until it returns.
            node->unschedule("self");
            node->unschedule("victim");
            // Scheduling under a key in use replaces the old callback at once: the old one does
            // not run later in this frame, and the new one waits for the next.
            node->schedule([&](float) { ++replacement; }, 0.0f, "replaced");
        },
        0.0f, "self");
    node->schedule([&](float) { ++victim; }, 0.0f, "victim");
    node->schedule([&](float) { ++replaced; }, 0.0f, "replaced");
    frames(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(victim, 0);  // unscheduled earlier in the same frame
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(replacement, 2);  // frames 2 and 3
}

TEST_F(SchedulerTest, AStepMayRemoveItsOwnNode) {
    // The destructor reports through a pointer without checking it, so freed must be set before
    // the node can be destroyed.
    struct Menu : Node {
        bool* freed = nullptr;
        ~Menu() override { *freed = true; }
    };
    bool freed = false;
    auto* menu = new Menu();
    menu->freed = &freed;
    menu->autorelease();
    scene()->addChild(menu);
    menu->addChild(Node::create());
    // The action's zero step falls in frame 1 and the 0.1 s delay takes six more frames, so the
    // children are removed in frame 7. Steps come before actions, so the poll first sees the empty
    // menu in frame 8.
    menu->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFuncN::create([](Node* n) { n->removeAllChildren(); })));
    int polls = 0;
    menu->schedule(
        [menu, &polls](float) {
            ++polls;
            if (menu->getChildrenCount() == 0) {
                menu->unschedule("removeCheck");
                menu->removeFromParent();  // the last reference: freed after this step
            }
        },
        0.0f, "removeCheck");
    frames(30);
    EXPECT_TRUE(freed);
    EXPECT_EQ(polls, 8);  // frames 1..8: the children go in frame 7's action phase
}

TEST_F(SchedulerTest, TimeScaleScalesEveryStep) {
    Node* node = Node::create();
    scene()->addChild(node);
    float seen = 0.0f;
    std::vector<uint64_t> once;
    node->schedule([&](float dt) { seen = dt; }, 0.0f, "every");
    node->scheduleOnce([&](float) { once.push_back(currentFrame()); }, 1.0f, "once");
    scheduler()->setTimeScale(5.0f);
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 5.0f);
    frames(1);
    EXPECT_NEAR(seen, 5.0f / 60.0f, 1e-6f);
    frames(11);
    // At scale 5 each frame counts as 5/60 s, so the delay of 1 s is over after 12 frames: the 1
    // and 11 run above.
    EXPECT_EQ(once, std::vector<uint64_t>{12});
    scheduler()->setTimeScale(0.2f);
    frames(1);
    EXPECT_NEAR(seen, 0.2f / 60.0f, 1e-6f);
}

TEST_F(SchedulerTest, PausedNodesAndNodesOffStageDoNotTick) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* onStage = new Counter();
    onStage->autorelease();
    auto* offStage = new Counter();
    offStage->autorelease();
    // The node has no parent yet, so this reference keeps it alive when the frames below drain the
    // autorelease pool.
    RefPtr<Node> keepOff(offStage);
    scene()->addChild(onStage);
    onStage->scheduleUpdate();
    offStage->scheduleUpdate();
    frames(2);
    EXPECT_EQ(onStage->updates, 2);
    EXPECT_EQ(offStage->updates, 0);

    onStage->pause();
    frames(2);
    EXPECT_EQ(onStage->updates, 2);
    onStage->resume();
    // The update scheduled while the node was off stage starts by itself once the node enters the
    // running scene.
    scene()->addChild(offStage);
    frames(1);
    EXPECT_EQ(onStage->updates, 3);
    EXPECT_EQ(offStage->updates, 1);
    onStage->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(onStage->updates, 3);
}

TEST_F(SchedulerTest, PausingAParentLeavesItsChildrenRunning) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    // 60 points in 1 s is one point a frame. After 31 frames, the first of zero length, the child
    // is at 30. The parent's action starts only at resume, so 30 more frames bring it to 29.
    parent->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    child->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    parent->pause();
    frames(31);
    EXPECT_FLOAT_EQ(parent->getPositionX(), 0.0f);
    EXPECT_NEAR(child->getPositionX(), 30.0f, 1e-3f);
    parent->resume();
    frames(30);
    EXPECT_NEAR(parent->getPositionX(), 30.0f - 1.0f, 1e-3f);  // its zero step came at resume
}

TEST_F(SchedulerTest, StoppedAnimationRunsNothingButStillDrainsThePool) {
    Node* node = Node::create();
    scene()->addChild(node);
    int steps = 0;
    node->schedule([&](float) { ++steps; }, 0.0f, "s");
    int draws = 0;
    director()->setDrawHook([&](Scene* s) {
        EXPECT_EQ(s, scene());
        ++draws;
    });
    frames(2);
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    Node::create();
    // A size of one also shows that the two frames before left the pool empty.
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 1u);
    frames(3);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(director()->getTotalFrames(), 2u);
    director()->startAnimation();
    frames(1);
    EXPECT_EQ(steps, 3);
    // The time spent stopped is not added to the first frame after the restart.
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), kFrame);
}

TEST_F(SchedulerTest, ResetDropsTheSceneStepsActionsAndTimeScale) {
    bool sceneGone = false;
    struct Watched : Scene {
        bool* gone = nullptr;
        ~Watched() override { *gone = true; }
    };
    auto* watched = new Watched();
    watched->gone = &sceneGone;
    watched->autorelease();
    director()->runWithScene(watched);
    EXPECT_EQ(director()->getRunningScene(), watched);
    EXPECT_TRUE(watched->isRunning());
    int calls = 0;
    watched->schedule([&](float) { ++calls; }, 0.0f, "s");
    scheduler()->setTimeScale(5.0f);
    // end() only records the request; it is reset() that drops the scene and clears the request
    // again.
    director()->end();
    EXPECT_TRUE(director()->isEndRequested());
    director()->reset();
    // The scene was autoreleased and no frame has run since, so the flag is set only if the pool's
    // reference is gone as well as the director's.
    EXPECT_TRUE(sceneGone);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FLOAT_EQ(scheduler()->getTimeScale(), 1.0f);
    EXPECT_FALSE(director()->isEndRequested());
    frames(2);
    EXPECT_EQ(calls, 0);
}

}  // namespace
