/*
 * Pins down the number rules of CTilvUtil's static helpers: one small tolerance, rounding, angle
 * folding, directions and hit tests. Tables of inputs run through a single helper and print the
 * input that failed. Angle and length checks build on the tolerance, so a change to it shows up in
 * several tests at once. The last test also uses shared state, the Director's visible rect, and
 * ends by resetting the Director and emptying the autorelease pool.
 */
#include "game/app/CTilvUtil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

namespace {

using eng::Vec2;

TEST(CTilvUtil, ToleranceIsStrictlyBelowOneThousandth) {
    // The bound is exclusive: a gap of 0.0009 counts as equal, 0.001 does not. It is absolute, so
    // the same gap at 5.0 gives the same answer.
    EXPECT_TRUE(CTilvUtil::feqf(0.0f, 0.0009f));
    EXPECT_FALSE(CTilvUtil::feqf(0.0f, 0.001f));
    EXPECT_TRUE(CTilvUtil::feqf(5.0f, 5.0009f));
    EXPECT_TRUE(CTilvUtil::fzf(-0.0009f));
    EXPECT_FALSE(CTilvUtil::fzf(0.001f));
    EXPECT_FALSE(CTilvUtil::fzf(-0.001f));
}

TEST(CTilvUtil, PowiAndFroundf) {
    EXPECT_EQ(CTilvUtil::powi(5, 0), 1);
    // An exponent of zero or below gives 1, so 5 to the -3 is 1 and not 0.008.
    EXPECT_EQ(CTilvUtil::powi(5, -3), 1);
    EXPECT_EQ(CTilvUtil::powi(5, 3), 125);
    EXPECT_EQ(CTilvUtil::powi(-2, 3), -8);
    // The largest power of ten a 32-bit int can hold.
    EXPECT_EQ(CTilvUtil::powi(10, 9), 1000000000);

    struct Case {
        float x;
        int n;
        float expected;
    };
    // With n = 2 one decimal is kept, with n = 3 two, and with n = 0 the result is a multiple of
    // ten, so 7 becomes 10 and 4 becomes 0. Halves go away from zero: 1.25 gives 1.3 and -1.25
    // gives -1.3.
    const Case cases[] = {
        {1.234f, 2, 1.2f}, {1.25f, 2, 1.3f},  {-1.25f, 2, -1.3f}, {1.299f, 2, 1.3f},
        {0.0f, 2, 0.0f},   {7.0f, 0, 10.0f},  {4.0f, 0, 0.0f},    {4.0f, -2, 0.0f},
        {2.46f, 3, 2.46f}, {-0.04f, 2, 0.0f}, {-0.05f, 2, -0.1f},
    };
    for (const auto& c : cases) {
        // This comparison takes negative zero as equal to zero, so -0.04 may round to either.
        EXPECT_FLOAT_EQ(CTilvUtil::froundf(c.x, c.n), c.expected) << c.x << " to " << c.n;
    }
    // Beyond what integers hold: no overflow, a finite answer.
    EXPECT_TRUE(std::isfinite(CTilvUtil::froundf(1.5f, 40)));
    EXPECT_FLOAT_EQ(CTilvUtil::froundf(3.0e30f, 2), 3.0e30f);
}

TEST(CTilvUtil, NormalizeAngles) {
    struct Case {
        float x;
        float expected;
    };
    // Results lie from 0 up to but not including 360. Values within the tolerance snap to 0:
    // -0.0005 must not come back as 359.9995, while 0.002 is kept.
    const Case degrees[] = {{-0.0005f, 0.0f}, {-90.0f, 270.0f}, {720.0f, 0.0f},
                            {360.0f, 0.0f},   {359.5f, 359.5f}, {-360.0f, 0.0f},
                            {725.0f, 5.0f},   {-1e-4f, 0.0f},   {0.002f, 0.002f}};
    for (const auto& c : degrees) {
        EXPECT_NEAR(CTilvUtil::NormalizeDegree(c.x), c.expected, 1e-4f) << c.x;
    }
    // Huge values must come back, not loop for ever.
    const float huge = CTilvUtil::NormalizeDegree(1.0e30f);
    // Neighbouring floats near 1e30 are far more than 360 apart, so subtracting 360 would change
    // nothing. The exact remainder means little there and just the range is checked.
    EXPECT_GE(huge, 0.0f);
    EXPECT_LT(huge, 360.0f);

    EXPECT_NEAR(CTilvUtil::NormalizeRadian(-3.14159265f), 3.14159265f, 1e-5f);
    EXPECT_NEAR(CTilvUtil::NormalizeRadian(6.2831855f * 2.0f + 1.0f), 1.0f, 1e-5f);
    // Inside the tolerance the answer is exactly zero, hence no margin here.
    EXPECT_EQ(CTilvUtil::NormalizeRadian(0.0009f), 0.0f);
}

TEST(CTilvUtil, AngleDifferences) {
    struct Case {
        float a;
        float b;
        float expected;
    };
    // The result is the shorter way round, unsigned, from 0 to 180: 350 and 10 differ by 340 as
    // numbers but by 20 as angles. Inputs outside one turn are folded, so 540 acts as 180.
    const Case cases[] = {{350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, 20.0f},  {0.0f, 180.0f, 180.0f},
                          {90.0f, -90.0f, 180.0f}, {30.0f, 30.0f, 0.0f},    {0.0f, 540.0f, 180.0f},
                          {-720.0f, 45.0f, 45.0f}, {170.0f, -170.0f, 20.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(CTilvUtil::GetAngleDiff(c.a, c.b), c.expected, 1e-4f) << c.a << " " << c.b;
    }
    // The direction is the first point minus the second, measured from the x axis and signed:
    // (0,0) - (0,2) points straight down, which is -90. The rotations in the next test start from
    // up instead.
    EXPECT_NEAR(CTilvUtil::GetPos2YRot(Vec2(1, 1), Vec2(0, 0)), 45.0f, 1e-4f);
    EXPECT_NEAR(CTilvUtil::GetPos2YRot(Vec2(0, 0), Vec2(0, 2)), -90.0f, 1e-4f);
}

TEST(CTilvUtil, YRotationPointsUpAndClockwise) {
    const Vec2 up = CTilvUtil::GetCenter2RotPos(Vec2(10, 20), 0.0f, 5.0f);
    EXPECT_NEAR(up.x, 10.0f, 1e-4f);
    EXPECT_NEAR(up.y, 25.0f, 1e-4f);
    const Vec2 right = CTilvUtil::GetCenter2RotPos(Vec2(10, 20), 90.0f, 5.0f);
    EXPECT_NEAR(right.x, 15.0f, 1e-4f);
    EXPECT_NEAR(right.y, 20.0f, 1e-4f);

    float x = 0.0f;
    float y = 0.0f;
    CTilvUtil::GetYRot2Vec(&x, &y, 180.0f);
    EXPECT_NEAR(x, 0.0f, 1e-4f);
    EXPECT_NEAR(y, -1.0f, 1e-4f);
    // y still holds -1 from the call before, so reading 0 afterwards proves it was written
    // although x was null.
    CTilvUtil::GetYRot2Vec(nullptr, &y, 270.0f);  // a missing output is skipped
    EXPECT_NEAR(y, 0.0f, 1e-4f);
}

TEST(CTilvUtil, VectorsAndDistances) {
    // The tolerance applies to the squared distance: 0.03 squared is 0.0009 and collapses to 0,
    // while 0.04 squared is 0.0016 and the distance is kept.
    EXPECT_EQ(CTilvUtil::GetPos2Dist(Vec2(1.0f, 1.0f), Vec2(1.03f, 1.0f)), 0.0f);
    EXPECT_NEAR(CTilvUtil::GetPos2Dist(Vec2(0, 0), Vec2(0.04f, 0)), 0.04f, 1e-6f);
    EXPECT_FLOAT_EQ(CTilvUtil::GetPos2Dist(Vec2(0, 0), Vec2(3, 4)), 5.0f);
    // This one yields the squared distance, 9 + 16 = 25.
    EXPECT_FLOAT_EQ(CTilvUtil::GetPos2SqrtDist(Vec2(0, 0), Vec2(3, 4)), 25.0f);

    const Vec2 unit = CTilvUtil::GetPos2Vec(Vec2(3, 4), Vec2(0, 0));
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.8f);
    // Near-zero difference: handed back as it is, not divided by a tiny length.
    const Vec2 tiny = CTilvUtil::GetPos2Vec(Vec2(0.0005f, 0), Vec2(0, 0));
    EXPECT_FLOAT_EQ(tiny.x, 0.0005f);
    // Short but not near zero: still normalised, even though its squared length is below the
    // tolerance.
    const Vec2 shortish = CTilvUtil::GetPos2Vec(Vec2(0.002f, 0), Vec2(0, 0));
    EXPECT_FLOAT_EQ(shortish.x, 1.0f);

    EXPECT_EQ(CTilvUtil::GetVecLength(Vec2(0.03f, 0)), 0.0f);
    EXPECT_FLOAT_EQ(CTilvUtil::GetVecLength(Vec2(-3, 4)), 5.0f);
    // The value under the root is tested, not the root: 0.0009 gives 0 rather than 0.03.
    EXPECT_EQ(CTilvUtil::ScalarSqrt(0.0009f), 0.0f);
    EXPECT_FLOAT_EQ(CTilvUtil::ScalarSqrt(16.0f), 4.0f);
}

TEST(CTilvUtil, ScreenFractionsAndNodeHits) {
    auto* director = eng::Director::getInstance();
    director->setVisibleRect(eng::Rect(0, 0, 320, 500));
    EXPECT_FLOAT_EQ(CTilvUtil::GetScreenRatioPosX(0.5f), 160.0f);
    EXPECT_FLOAT_EQ(CTilvUtil::GetScreenRatioPosY(0.85f), 425.0f);

    // Both nodes are held by RefPtr, so node is still alive after its removal from parent and can
    // be asked for its parent below.
    eng::RefPtr<eng::Node> parent = eng::Node::create();
    eng::RefPtr<eng::Node> node = eng::Node::create();
    parent->addChild(node.get());
    node->setContentSize(eng::Size(40, 20));
    node->setPosition(100, 100);
    node->setAnchorPoint(Vec2(0, 0));  // ignored, as is the scale
    node->setScale(3.0f);
    struct Case {
        Vec2 p;
        bool hit;
    };
    // The 40 by 20 box is centred on the position, so it spans x 80 to 120 and y 90 to 110, edges
    // included. (130, 120) would hit if either the scale or the anchor counted.
    const Case cases[] = {{Vec2(100, 100), true},    {Vec2(80, 90), true},
                          {Vec2(120, 110), true},    {Vec2(120.5f, 100), false},
                          {Vec2(100, 89.5f), false}, {Vec2(130, 120), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CTilvUtil::isHit(node.get(), c.p), c.hit) << c.p.x << "," << c.p.y;
    }
    EXPECT_FALSE(CTilvUtil::isHit(nullptr, Vec2(0, 0)));

    CTilvUtil::callbackActionRemoveSprite(node.get());
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    CTilvUtil::callbackActionRemoveSprite(nullptr);

    director->reset();
    eng::AutoreleasePool::getInstance().clear();
}

}  // namespace
