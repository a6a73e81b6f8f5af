/*
 * Exercises the node tree: child order, drawing order, transforms, tags, cascading colour and
 * opacity, enter and exit calls, and walking. Small Node subclasses defined here write what
 * happens to them into vectors or flags owned by the test, which then compares the result with a
 * literal list. Tests that need a running tree attach their nodes to the fixture's scene, and
 * running a frame releases the autorelease pool's hold on new nodes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/scene.h"
#include "tests/engine/EngineTest.h"

namespace {

using namespace eng;

// Records the order in which nodes draw.
class Recorder : public Node {
public:
    static Recorder* create(std::vector<int>* log, int tag) {
        auto* r = new Recorder(log);
        r->setTag(tag);
        r->autorelease();
        return r;
    }
    // Leaves the renderer untouched, which is why the tests can call visit with a null one. The
    // transform is kept for checking after the visit.
    void draw(Renderer*, const Mat4& transform) override {
        m_log->push_back(getTag());
        lastTransform = transform;
    }
    Mat4 lastTransform;

private:
    explicit Recorder(std::vector<int>* log) : m_log(log) {}
    // Borrowed from the test and shared by all the recorders of one tree, so the tags end up in a
    // single sequence.
    std::vector<int>* m_log;
};

std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

// Allows for float rounding, since rotations go through sine and cosine.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

using NodeTest = EngineTest;

TEST_F(NodeTest, ChildrenOrderByZThenArrival) {
    Node* parent = Node::create();
    // The index doubles as the tag: z -1 holds tags 1 and 5, z 0 holds 2 and 4, z 1 holds 0 and 3,
    // each pair in order of arrival.
    const int zs[] = {1, -1, 0, 1, 0, -1};
    for (int i = 0; i < 6; ++i) {
        parent->addChild(Node::create(), zs[i], i);
    }
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 5, 2, 4, 0, 3}));
    // A changed z-order places the child after its new equals.
    parent->getChildByTag(2)->setLocalZOrder(1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 5, 4, 0, 3, 2}));
    parent->getChildByTag(3)->setLocalZOrder(-5);
    // Tag 3 now has the lowest z and moves to the front; the others keep their relative order.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 1, 5, 4, 0, 2}));
    EXPECT_EQ(parent->getChildrenCount(), 6u);
}

TEST_F(NodeTest, VisitDrawsNegativeZBeforeTheParentAndSkipsHiddenSubtrees) {
    std::vector<int> drawn;
    Recorder* root = Recorder::create(&drawn, 0);
    root->addChild(Recorder::create(&drawn, 1), 1);
    root->addChild(Recorder::create(&drawn, 2), -1);
    Recorder* hidden = Recorder::create(&drawn, 3);
    hidden->addChild(Recorder::create(&drawn, 4));
    root->addChild(hidden, 0);
    root->addChild(Recorder::create(&drawn, 5), -1);
    root->visit(nullptr, Mat4());
    // The two children at z -1 come before the root (0), in order of arrival. Then follows z 0
    // with its own child, 3 and 4, and last z 1.
    EXPECT_EQ(drawn, (std::vector<int>{2, 5, 0, 3, 4, 1}));
    drawn.clear();
    hidden->setVisible(false);
    root->visit(nullptr, Mat4());
    EXPECT_EQ(drawn, (std::vector<int>{2, 5, 0, 1}));
}

TEST_F(NodeTest, VisitPassesParentTimesNodeTransform) {
    std::vector<int> drawn;
    Recorder* parent = Recorder::create(&drawn, 1);
    Recorder* child = Recorder::create(&drawn, 2);
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    child->setPosition(10, 0);
    parent->addChild(child);
    parent->visit(nullptr, Mat4::translation(1, 1));
    // The child's origin (10, 0) is doubled by the parent's scale to (20, 0), moved by (100, 50)
    // to (120, 50), then by the (1, 1) passed to visit.
    expectNear(child->lastTransform.transformPoint(Vec2(0, 0)), Vec2(121, 51));
    // The matrix given to visit is applied outside the node's own world transform, so it
    // multiplies from the left.
    EXPECT_EQ(child->lastTransform, Mat4::translation(1, 1) * child->getNodeToWorldTransform());
}

TEST_F(NodeTest, TagLookupAndRemoval) {
    bool freed = false;
    struct Probe : Node {
        bool* freed;
        explicit Probe(bool* f) : freed(f) {}
        ~Probe() override { *freed = true; }
    };
    Node* parent = Node::create();
    scene()->addChild(parent);
    auto* probe = new Probe(&freed);
    probe->autorelease();
    parent->addChild(probe, 0, 609);
    parent->addChild(Node::create(), 0, 609);
    parent->addChild(Node::create(), 0, 20);
    EXPECT_EQ(parent->getChildByTag(609), probe);  // the first in child order
    EXPECT_EQ(probe->getParent(), parent);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    // Ends the pool's hold on the probe. Without this frame the removal below would not free it,
    // and the check on freed would fail.
    frames(1);
    parent->removeChildByTag(609);
    EXPECT_TRUE(freed);
    // Only the first match was removed; the second child with the same tag is still found.
    EXPECT_NE(parent->getChildByTag(609), nullptr);
    parent->removeChildByTag(12345);  // nothing there: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    parent->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ChildWithAParentIsNotAddedTwice) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    const bool wasMuted = setLogMuted(true);  // the refusals are logged
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    // A node can't be its own child either: the count below stays at 1.
    a->addChild(a);
    setLogMuted(wasMuted);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTest, CascadingOpacityAndColourMultiplyDownTheTree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    grandchild->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    // Displayed opacity is the node's own times the parent's displayed one over 255: 128 * 128 /
    // 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    // The grandchild's own 255 leaves the child's displayed 64 unchanged.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(0);  // a fade-out of the parent hides the whole subtree
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    // The cascade changes only the displayed value; the node's own opacity survives the fade.
    EXPECT_EQ(grandchild->getOpacity(), 255);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // With the parent's cascade off, the child shows its own 128 again and still passes that on to
    // the grandchild.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 128, 0));
    child->setColor(Color3B(128, 255, 255));
    // Each channel is multiplied separately: 255 * 128 / 255 = 128, 128 * 255 / 255 = 128, and 0
    // stays 0.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getColor(), Color3B(128, 255, 255));
    Node* late = Node::create();
    parent->addChild(late);  // a newcomer takes the cascade at once
    EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 128, 0));
    late->removeFromParent();
    // Leaving the parent drops its tint, so the node's own white shows again.
    EXPECT_EQ(late->getDisplayedColor(), Color3B::white());
}

TEST_F(NodeTest, TransformsPlaceScaleAndTurnClockwise) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setRotation(90.0f);  // clockwise: local +x points down the screen
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setScale(2.0f, 3.0f);
    parent->addChild(child);

    // A clockwise quarter turn takes (x, y) to (y, -x): (1, 0) becomes (0, -1), which is added to
    // (100, 200).
    expectNear(parent->convertToWorldSpace(Vec2(1, 0)), Vec2(100, 199));
    // The child's anchor (its centre, (20, 10)) sits on its position.
    expectNear(child->convertToWorldSpace(Vec2(20, 10)), Vec2(100, 190));
    // Ten units right of the anchor become 20 at scale 2, so the point is (30, 0) in the parent
    // and, after the turn, 30 below (100, 200).
    expectNear(child->convertToWorldSpace(Vec2(30, 10)), Vec2(100, 170));
    expectNear(child->convertToNodeSpace(Vec2(100, 170)), Vec2(30, 10));
    // Its position, placed by the turned parent.
    expectNear(child->getWorldPosition(), Vec2(100, 190));
    expectNear(parent->getWorldPosition(), Vec2(100, 200));
    const Vec2 round = child->convertToNodeSpace(child->convertToWorldSpace(Vec2(-7, 13)));
    expectNear(round, Vec2(-7, 13));

    // The box is in the parent's space and takes in the child's scale but not the parent's turn.
    // Half of 80 x 60 is taken off (10, 0), giving the corner (-30, -30).
    const Rect box = child->getBoundingBox();  // 80 x 60 centred on (10, 0)
    EXPECT_NEAR(box.origin.x, -30.0f, 1e-3f);
    EXPECT_NEAR(box.origin.y, -30.0f, 1e-3f);
    EXPECT_NEAR(box.size.width, 80.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 60.0f, 1e-3f);
    child->setVertexZ(5.0f);
    EXPECT_FLOAT_EQ(child->getVertexZ(), 5.0f);
    // The vertex z doesn't shift the point's x and y.
    expectNear(child->convertToWorldSpace(Vec2(20, 10)), Vec2(100, 190));
}

TEST_F(NodeTest, EnteringAndLeavingTheRunningTree) {
    std::vector<std::string> calls;
    struct Watch : Node {
        std::vector<std::string>* calls = nullptr;
        std::string name;
        void onEnter() override {
            // The base call comes before the record, and it is what passes the event on to the
            // children. That's why a child's entry appears ahead of its parent's in the lists
            // below.
            Node::onEnter();
            calls->push_back(name + " enter");
        }
        void onEnterTransitionDidFinish() override {
            Node::onEnterTransitionDidFinish();
            calls->push_back(name + " done");
        }
        void onExit() override {
            Node::onExit();
            calls->push_back(name + " exit");
        }
    };
    auto make = [&](const std::string& name) {
        auto* w = new Watch();
        w->calls = &calls;
        w->name = name;
        w->autorelease();
        return w;
    };
    Watch* parent = make("parent");
    Watch* child = make("child");
    parent->addChild(child);
    EXPECT_FALSE(parent->isRunning());
    scene()->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    // The scene is already running, so adding the subtree sends both events at once: enter for the
    // whole subtree, then the finished transition.
    EXPECT_EQ(calls, (std::vector<std::string>{"child enter", "parent enter", "child done",
                                               "parent done"}));
    calls.clear();
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(calls, (std::vector<std::string>{"child exit", "parent exit"}));
}

TEST_F(NodeTest, WalkVisitsEveryDescendantInOrderAndSurvivesRemoval) {
    Node* root = Node::create();
    Node* a = Node::create();
    a->setTag(1);
    a->addChild(Node::create(), 0, 11);
    root->addChild(a);
    root->addChild(Node::create(), 0, 2);
    std::vector<int> seen;
    root->walk([&](Node* n) {
        seen.push_back(n->getTag());
        if (n->getTag() == 1) {
            n->removeFromParent();  // the walk holds it while it goes on below
        }
    });
    // The root itself is not visited. Tag 11 is still reached below the removed node, and tag 2
    // isn't skipped although the root's child list shrank during the walk.
    EXPECT_EQ(seen, (std::vector<int>{1, 11, 2}));
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(NodeTest, LayersAndScenesCoverTheVisibleArea) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(320, 568));
    EXPECT_EQ(scene()->getContentSize(), Size(320, 568));
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 320, 568));
    // The layer only carries the pointer; the test owns the int and deletes it itself.
    int* word = new int(3);
    layer->setUserData(word);
    EXPECT_EQ(layer->getUserData(), word);
    delete word;
}

}  // namespace
