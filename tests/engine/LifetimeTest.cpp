/*
 * Checks when reference-counted nodes die. A Counted raises a caller's int when built and lowers
 * it when destroyed, so a test reads the number of live nodes from a local variable. New nodes
 * start out held by the autorelease pool, and running a frame makes the pool let go, which leaves
 * parents and RefPtr holders as the owners. The last test covers which points a Rect contains.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTest.h"

namespace {

using namespace eng;

class Counted : public Node {
public:
    static Counted* create(int* alive) {
        auto* c = new Counted(alive);
        c->autorelease();
        return c;
    }
    ~Counted() override { --*m_alive; }

private:
    explicit Counted(int* alive) : m_alive(alive) { ++*m_alive; }
    // Borrowed from the test: the int has to outlive the node, whose destructor still writes to
    // it.
    int* m_alive;
};

using Lifetime = EngineTest;

TEST_F(Lifetime, ACreatedNodeNobodyKeepsIsFreedAtTheEndOfTheFrame) {
    int alive = 0;
    Counted::create(&alive);
    Counted* parented = Counted::create(&alive);
    scene()->addChild(parented);
    RefPtr<Counted> held(Counted::create(&alive));
    EXPECT_EQ(alive, 3);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(parented));
    frames(1);
    // The pool's references are gone: the first node had no other owner, while the scene keeps one
    // and the RefPtr the other.
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(parented->getReferenceCount(), 1u);
    parented->removeFromParent();
    EXPECT_EQ(alive, 1);
    held.reset();
    EXPECT_EQ(alive, 0);
}

TEST_F(Lifetime, RefPtrCopiesMovesAndResets) {
    int alive = 0;
    Counted* raw = Counted::create(&alive);
    RefPtr<Counted> a(raw);
    RefPtr<Counted> b = a;
    EXPECT_EQ(raw->getReferenceCount(), 3u);  // the pool still holds the first
    // The move hands over b's reference, so the count stays at 3: pool, a and c.
    RefPtr<Counted> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(raw->getReferenceCount(), 3u);
    frames(1);
    EXPECT_EQ(raw->getReferenceCount(), 2u);
    a = nullptr;
    c = nullptr;
    EXPECT_EQ(alive, 0);
}

TEST_F(Lifetime, ChildrenDieWithTheirParent) {
    int alive = 0;
    {
        RefPtr<Counted> parent(Counted::create(&alive));
        parent->addChild(Counted::create(&alive));
        parent->getChildren()[0]->addChild(Counted::create(&alive));
        frames(1);
        EXPECT_EQ(alive, 3);
    }
    EXPECT_EQ(alive, 0);
}

TEST_F(Lifetime, RectContainsItsEdges) {
    // Spans x 10 to 40 and y 20 to 60, both ends included.
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 p;
        bool inside;
    };
    for (const Case& c :
         {Case{{10, 20}, true}, Case{{40, 60}, true}, Case{{25, 20}, true}, Case{{40, 40}, true},
          Case{{9.999f, 30}, false}, Case{{25, 60.001f}, false}, Case{{41, 61}, false}}) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_TRUE(Rect(0, 0, 0, 0).containsPoint(Vec2(0, 0)));
}

}  // namespace
