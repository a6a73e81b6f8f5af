/*
 * Checks actions by stepping a fixture scene a counted number of frames and reading the node they
 * act on. An action's first frame applies progress 0 and later ones add 1/60 s, so a 1 s action is
 * halfway after 31 frames and done after 61; the expected values follow from that count.
 * Table-driven tests cover property actions and easing curves, and a small action class defined
 * here covers the start, update and stop hooks. The remaining tests cover instant actions, removal
 * from the tree and lookup by tag. Actions are held in a RefPtr where a test still needs them
 * after the node has let them go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTest.h"

namespace {

using namespace eng;

class ActionKinds : public EngineTest {
protected:
    // The base SetUp() comes first because scene() is used right after it.
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        scene()->addChild(node);
    }
    // Not owned here: the scene's child list keeps it alive, so a test that takes it off the tree
    // must hold its own reference.
    Node* node = nullptr;
};

// Every property action over 1 s: the value halfway (frame 31) and at the end (frame 61).
TEST_F(ActionKinds, PropertyActionsReachTheirMiddleAndEnd) {
    // The action is made by a factory at its turn, not stored in the table: an autoreleased action
    // that nobody holds would be gone once an earlier case had run its frames. middle is read
    // after 31 frames and end after 61.
    struct Case {
        std::string name;
        std::function<void(Node*)> prepare;
        std::function<Action*()> make;
        std::function<float(Node*)> read;
        float middle;
        float end;
    };
    auto x = [](Node* n) { return n->getPositionX(); };
    auto y = [](Node* n) { return n->getPositionY(); };
    auto none = [](Node*) {};
    // Relative actions count from the prepared value: ScaleBy 3 on a scale of 2 ends at 6 and
    // passes 4 halfway. Opacity is a whole number, so FadeIn's 127.5 is expected as 128. RotateTo
    // is expected to end at 370, not folded back to 10.
    const std::vector<Case> cases = {
        {"MoveTo", [](Node* n) { n->setPosition(10, 0); },
         [] { return MoveTo::create(1.0f, Vec2(30, 0)); }, x, 20.0f, 30.0f},
        {"MoveBy", [](Node* n) { n->setPosition(10, 5); },
         [] { return MoveBy::create(1.0f, Vec2(0, -4)); }, y, 3.0f, 1.0f},
        // Cubic from (0,0) via (0,100) and (100,100) to (100,0): at t = 0.5 it is (50, 75).
        {"BezierTo y", none,
         [] { return BezierTo::create(1.0f, Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)); }, y,
         75.0f, 0.0f},
        {"BezierTo x", none,
         [] { return BezierTo::create(1.0f, Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)); }, x,
         50.0f, 100.0f},
        {"BezierBy", [](Node* n) { n->setPosition(10, 10); },
         [] { return BezierBy::create(1.0f, Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)); }, y,
         85.0f, 10.0f},
        {"ScaleTo uniform", [](Node* n) { n->setScale(1.0f); },
         [] { return ScaleTo::create(1.0f, 3.0f); }, [](Node* n) { return n->getScaleY(); }, 2.0f,
         3.0f},
        {"ScaleTo per axis", none, [] { return ScaleTo::create(1.0f, 2.0f, 5.0f); },
         [](Node* n) { return n->getScaleY(); }, 3.0f, 5.0f},
        {"ScaleBy", [](Node* n) { n->setScale(2.0f); }, [] { return ScaleBy::create(1.0f, 3.0f); },
         [](Node* n) { return n->getScaleX(); }, 4.0f, 6.0f},
        {"RotateBy", [](Node* n) { n->setRotation(10.0f); },
         [] { return RotateBy::create(1.0f, 360.0f); }, [](Node* n) { return n->getRotation(); },
         190.0f, 370.0f},
        // From 350 to 10 the short way is +20, through 360.
        {"RotateTo", [](Node* n) { n->setRotation(350.0f); },
         [] { return RotateTo::create(1.0f, 10.0f); }, [](Node* n) { return n->getRotation(); },
         360.0f, 370.0f},
        {"FadeTo", [](Node* n) { n->setOpacity(255); }, [] { return FadeTo::create(1.0f, 65); },
         [](Node* n) { return float(n->getOpacity()); }, 160.0f, 65.0f},
        {"FadeOut", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(1.0f); },
         [](Node* n) { return float(n->getOpacity()); }, 100.0f, 0.0f},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1.0f); },
         [](Node* n) { return float(n->getOpacity()); }, 128.0f, 255.0f},
        {"TintTo", [](Node* n) { n->setColor(Color3B(255, 255, 255)); },
         [] { return TintTo::create(1.0f, 129, 129, 129); },
         [](Node* n) { return float(n->getColor().g); }, 192.0f, 129.0f},
    };
    for (const Case& c : cases) {
        // Cases without preparation count on a node at the origin with scale 1. Were the 3 from
        // the uniform ScaleTo left over, the per-axis case would read (3 + 5) / 2 = 4 halfway
        // instead of 3.
        restart();
        c.prepare(node);
        node->runAction(c.make());
        frames(31);
        EXPECT_NEAR(c.read(node), c.middle, 1e-3f) << c.name;
        frames(30);
        EXPECT_NEAR(c.read(node), c.end, 1e-4f) << c.name;
        // A finished action must also leave its node, or it would go on being counted as running.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionKinds, ScaleActionsLeaveTheUniformSetterAlone) {
    // A node that records what its owner set through setScale keeps it while animating.
    struct Remembering : Node {
        float base = 1.0f;
        // Only calls through the virtual setter reach base, so base shows whether an animation
        // went through it.
        void setScale(float s) override {
            base = s;
            Node::setScale(s);
        }
    };
    auto* remembering = new Remembering();
    remembering->autorelease();
    scene()->addChild(remembering);
    remembering->setScale(0.8f);
    // If ScaleTo wrote through setScale(), base would follow the animation and end at 3 instead of
    // 0.8. The 0.1 s take seven frames, so ten are enough to finish.
    remembering->runAction(ScaleTo::create(0.1f, 3.0f));
    frames(10);
    EXPECT_FLOAT_EQ(remembering->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(remembering->base, 0.8f);
}

TEST_F(ActionKinds, EasingCurvesPinTheirEndsAndBendTheMiddle) {
    // at25 and at50 are the eased fractions at a quarter and half of the time; they may lie
    // outside 0 to 1, as BackInOut's does.
    struct Case {
        std::string name;
        std::function<ActionEase*(ActionInterval*)> wrap;
        float at25;
        float at50;
    };
    const float sqrtHalf = std::sqrt(0.5f);
    // The power curves can be worked by hand: In 2 is t squared (0.25 gives 0.0625), Out 2 is the
    // square root (0.25 gives 0.5), and InOut 2 squares the doubled time and halves the result
    // (0.5 * 0.5 * 0.5 = 0.125). BounceOut at 0.25 is 7.5625 * 0.0625 = 0.47265625.
    const std::vector<Case> cases = {
        {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); },
         1.0f - std::cos(0.125f * 3.14159265f), 1.0f - sqrtHalf},
        {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); },
         std::sin(0.125f * 3.14159265f), sqrtHalf},
        {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); },
         (1.0f - sqrtHalf) / 2.0f, 0.5f},
        // Overshoot 1.70158 * 1.525 on each half: below 0 early on, exactly half in the middle.
        {"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, -0.0996818f,
         0.5f},
        // First landing at t = 1/2.75; t = 0.5 lies on the first bounce.
        {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.47265625f,
         0.765625f},
        {"In 2", [](ActionInterval* a) { return EaseIn::create(a, 2.0f); }, 0.0625f, 0.25f},
        {"Out 2", [](ActionInterval* a) { return EaseOut::create(a, 2.0f); }, 0.5f, sqrtHalf},
        {"InOut 2", [](ActionInterval* a) { return EaseInOut::create(a, 2.0f); }, 0.125f, 0.5f},
        {"InOut 0.7", [](ActionInterval* a) { return EaseInOut::create(a, 0.7f); },
         0.5f * std::pow(0.5f, 0.7f), 0.5f},
    };
    for (const Case& c : cases) {
        // The curve alone is asked here without running anything; the delay is only there to give
        // the ease something to wrap.
        ActionEase* probe = c.wrap(DelayTime::create(1.0f));
        EXPECT_NEAR(probe->ease(0.25f), c.at25, 1e-5f) << c.name;
        EXPECT_NEAR(probe->ease(0.5f), c.at50, 1e-5f) << c.name;

        // Run on a node: starts exactly at 0, ends exactly at 100, follows the curve.
        restart();
        // The move covers 100 units from x = 0, so the position reads as the eased fraction times
        // 100.
        node->runAction(c.wrap(MoveTo::create(1.0f, Vec2(100.0f, 0.0f))));
        frames(1);
        EXPECT_EQ(node->getPositionX(), 0.0f) << c.name;
        frames(15);  // t = 0.25
        EXPECT_NEAR(node->getPositionX(), 100.0f * c.at25, 1e-3f) << c.name;
        // 1 + 15 + 45 = 61 frames, the full second. The end is compared without tolerance, so a
        // curve that only comes close to 1 fails.
        frames(45);
        EXPECT_EQ(node->getPositionX(), 100.0f) << c.name;
    }
}

// A game-side timed action: it jitters the node and puts it back when it stops.
class Jitter : public ActionInterval {
public:
    // The action is autoreleased, so running it on a node is what keeps it alive. progress is
    // borrowed and must outlive the action.
    static Jitter* create(float duration, std::vector<float>* progress) {
        auto* j = new Jitter(duration, progress);
        j->autorelease();
        return j;
    }
    // Home is taken at the start, not at construction, since the target is known only now and may
    // have moved in between.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        m_home = target->getPosition();
    }
    // The offset is added to home rather than to the current position, so steps don't pile up:
    // from (50, 50) every step gives (53, 47).
    void update(float t) override {
        m_progress->push_back(t);
        getTarget()->setPosition(m_home + Vec2(3.0f, -3.0f));
    }
    // Puts the node back before the base class stops, while the target is still set. It serves
    // both a natural finish and an early stop.
    void stop() override {
        getTarget()->setPosition(m_home);
        ActionInterval::stop();
    }

private:
    Jitter(float duration, std::vector<float>* progress)
        : ActionInterval(duration), m_progress(progress) {}
    std::vector<float>* m_progress;
    // The target's position when the action started; stop() returns to it.
    Vec2 m_home;
};

TEST_F(ActionKinds, CustomIntervalActionsGetEveryStepAndTheirStop) {
    std::vector<float> progress;
    node->setPosition(50, 50);
    node->runAction(Jitter::create(0.05f, &progress));
    // 0.05 s is three frames after the starting one, so the four updates get 0, 1/3, 2/3 and 1.
    // After two frames the node is still displaced.
    frames(2);
    EXPECT_EQ(node->getPosition(), Vec2(53, 47));
    frames(2);
    EXPECT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));  // finished: stop() restored it

    progress.clear();
    auto* early = Jitter::create(1.0f, &progress);
    early->setTag(104);
    node->runAction(early);
    // Three frames of a 1 s action leave it well short of its end, so only the stop by tag can
    // restore the node.
    frames(3);
    EXPECT_EQ(node->getPosition(), Vec2(53, 47));
    node->stopActionByTag(104);  // stopped early: restored as well
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
}

TEST_F(ActionKinds, InstantActionsActOnTheirNode) {
    std::vector<Node*> seen;
    std::vector<intptr_t> data;
    // The three actions have no duration, so the whole sequence is expected to run in one frame.
    // The 7 travels as a pointer value and is never dereferenced.
    node->runAction(
        Sequence::create({Hide::create(), CallFuncN::create([&](Node* n) { seen.push_back(n); }),
                          CallFuncND::create(
                              [&](Node* n, void* d) {
                                  seen.push_back(n);
                                  data.push_back(reinterpret_cast<intptr_t>(d));
                              },
                              reinterpret_cast<void*>(intptr_t{7}))}));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(seen, (std::vector<Node*>{node, node}));
    EXPECT_EQ(data, std::vector<intptr_t>{7});
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionKinds, RemoveSelfWithAndWithoutCleanUp) {
    // Without this reference the node would be freed when it leaves the scene, and the checks
    // below would read a dead object.
    RefPtr<Node> kept(node);
    RefPtr<Action> other(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    node->runAction(other.get());
    // Without clean-up the node leaves the tree but keeps its unfinished MoveBy; only the
    // RemoveSelf itself is done.
    node->runAction(RemoveSelf::create(false));
    frames(1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(node->isRunning());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // kept, paused off the tree

    scene()->addChild(node);
    // The default does clean up, so this time the MoveBy, still far from its 1 s end, is dropped
    // as well.
    node->runAction(RemoveSelf::create());
    frames(1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(other->isRunning());
}

TEST_F(ActionKinds, TagsFindStopAndCount) {
    // The references let the test ask a and b whether they are running after the node has dropped
    // them.
    RefPtr<Action> a(DelayTime::create(1.0f));
    RefPtr<Action> b(DelayTime::create(1.0f));
    RefPtr<Action> c(DelayTime::create(1.0f));
    a->setTag(20);
    b->setTag(20);
    c->setTag(105);
    node->runAction(a.get());
    node->runAction(b.get());
    node->runAction(c.get());
    EXPECT_EQ(a->getTag(), 20);
    EXPECT_EQ(DelayTime::create(1.0f)->getTag(), Action::kInvalidTag);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    // Two actions share tag 20; the lookup gives the one added first.
    EXPECT_EQ(node->getActionByTag(20), a.get());
    EXPECT_EQ(node->getActionByTag(999), nullptr);
    node->stopActionByTag(20);  // the first one only
    EXPECT_EQ(node->getActionByTag(20), b.get());
    EXPECT_FALSE(a->isRunning());
    node->stopAction(c.get());
    // Of the three, a went by tag and c by pointer, which leaves b.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(b->isRunning());
}

}  // namespace
