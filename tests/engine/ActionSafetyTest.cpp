/*
 * Removes nodes and stops actions at awkward moments, often from a callback of an action that is
 * itself being stepped, and checks that nothing runs afterwards and that nodes are freed. A node
 * subclass raises a flag in its destructor, and counters in the callbacks show what still ran. The
 * frame counts matter: an action's first frame is its time 0, so 0.1 s is reached in frame 7.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/action/action.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTest.h"

namespace {

using namespace eng;

// A node that reports its own destruction.
class Probe : public Node {
public:
    // The flag is borrowed and written at destruction, so it must outlive the probe. With a flag
    // local to a test, the probe has to be gone before the test body ends.
    static Probe* create(bool* destroyed) {
        auto* probe = new Probe(destroyed);
        probe->autorelease();
        return probe;
    }
    ~Probe() override { *m_destroyed = true; }

private:
    explicit Probe(bool* destroyed) : m_destroyed(destroyed) {}
    bool* m_destroyed;
};

using ActionSafety = EngineTest;

TEST_F(ActionSafety, CallBackThatRemovesItsOwnNodeEndsTheSequenceAndFreesTheNode) {
    bool destroyed = false;
    int after = 0;
    Probe* probe = Probe::create(&destroyed);
    scene()->addChild(probe);
    // The callback after the removal must not run, although the sequence is in the middle of
    // stepping when its node goes.
    probe->runAction(Sequence::create(
        {DelayTime::create(0.1f), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
         CallFunc::create([&] { ++after; }), DelayTime::create(1.0f)}));
    // Due again at 0.1 s, the frame of the removal. The removing sequence was added first and
    // comes before it, so the second tick must not happen.
    probe->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++after; }))));
    frames(6);
    EXPECT_EQ(after, 1);  // the repeat ticked once at 0.05 s
    frames(1);            // 0.1 s: the node removes itself
    EXPECT_TRUE(destroyed);
    // Two seconds, well past the time the rest of the sequence would have needed.
    frames(120);
    EXPECT_EQ(after, 1);
}

TEST_F(ActionSafety, RemoveSelfInsideNestedContainersStopsEverything) {
    bool destroyed = false;
    int after = 0;
    Probe* probe = Probe::create(&destroyed);
    scene()->addChild(probe);
    // RemoveSelf fires halfway through the 0.2 s, where the ease curve also gives 0.5, from inside
    // five nested containers. Each has to return without going on to its next step.
    probe->runAction(Speed::create(
        EaseSineInOut::create(Sequence::create(
            Spawn::create(MoveBy::create(0.2f, Vec2(5, 0)),
                          Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), nullptr),
                          nullptr),
            CallFunc::create([&] { ++after; }), nullptr)),
        1.0f));
    frames(60);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionSafety, CallBackThatStopsTheOtherActionsOfItsNode) {
    Node* node = Node::create();
    scene()->addChild(node);
    int ticks = 0;
    // The zero delay would make this tick in every frame, so a single frame in which it survived
    // the stopper would show in the count.
    RefPtr<Action> later(RepeatForever::create(
        Sequence::create(DelayTime::create(0.0f), CallFunc::create([&] { ++ticks; }))));
    node->runAction(CallFuncN::create([](Node* n) { n->stopAllActions(); }));
    node->runAction(later.get());  // after the stopper in the same frame
    frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(later->isRunning());
}

TEST_F(ActionSafety, CallBackThatRemovesAnotherNodeWithActions) {
    bool destroyed = false;
    Probe* victim = Probe::create(&destroyed);
    scene()->addChild(victim);
    victim->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    Node* killer = Node::create();
    scene()->addChild(killer);
    // The captured pointer is not owning. That works because the callback runs once, while the
    // scene still holds the victim.
    killer->runAction(CallFunc::create([victim] { victim->removeFromParent(); }));
    frames(2);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionSafety, RemovalWithCleanUpStopsActionsAndCallBacksOfTheSubtree) {
    int calls = 0;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    // The parent is freed on removal, and this reference keeps the child for the checks that
    // follow.
    RefPtr<Node> keepChild(child);
    child->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    child->schedule([&](float) { ++calls; }, 0.1f, "tick");
    // One frame is short of both 0.1 s and 0.5 s, so neither callback has fired before the
    // removal.
    frames(1);
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    scene()->addChild(keepChild.get());  // back on stage: nothing left to run
    frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionSafety, RemovalWithoutCleanUpPausesAndReAddingResumes) {
    Node* node = Node::create();
    scene()->addChild(node);
    RefPtr<Node> keep(node);
    node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    // Halfway: x is 30. The 30 frames off the tree must not move it, and the last 30 must finish
    // the move without a second frame at time 0.
    frames(31);
    node->removeFromParentAndCleanup(false);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    scene()->addChild(node);
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionSafety, ActionRunDuringTheActionPhaseStartsNextFrame) {
    Node* node = Node::create();
    scene()->addChild(node);
    std::vector<uint64_t> steps;
    // The callback adds the repeat in frame 1, while actions are being stepped, so its first tick
    // belongs to frame 2. The + 1 makes the recorded numbers count from 1.
    node->runAction(CallFuncN::create([&](Node* n) {
        n->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.0f),
                             CallFunc::create([&] { steps.push_back(frameNumber() + 1); }))));
    }));
    frames(3);
    EXPECT_EQ(steps, (std::vector<uint64_t>{2, 3}));
}

TEST_F(ActionSafety, ANodeDestroyedWhileItHoldsActionsLeavesNothingBehind) {
    bool destroyed = false;
    int calls = 0;
    {
        Probe* probe = Probe::create(&destroyed);  // never added: its actions wait paused
        probe->runAction(
            Sequence::create(DelayTime::create(0.0f), CallFunc::create([&] { ++calls; }), nullptr));
        // With no delay this would fire at the first chance, so a count of 0 shows that a node
        // never put on stage runs neither actions nor scheduled callbacks.
        probe->scheduleOnce([&](float) { ++calls; }, 0.0f, "once");
    }
    frames(1);  // the pool frees the probe at the end of this frame
    EXPECT_TRUE(destroyed);
    frames(5);
    EXPECT_EQ(calls, 0);
}

}  // namespace
