/*
 * Feeds points into a laser by hand and checks the trail, the triangle strip derived from it and
 * the draw calls it produces. The geometry tests need no scene: they push points, read the vertex
 * and texture arrays, and draw once into a backend that records calls. The flight and clean-up
 * tests put the laser in the layer and step frames, because movement, draining and self-removal
 * depend on time. The effects switch and the blur colour are shared by all lasers, so those tests
 * set them explicitly before checking.
 */
#include "game/widgets/CTilvLaser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvLaserManager.h"
#include "tests/game/fakes/LaserTestBase.h"

namespace {

using eng::Vec2;

class LaserTest : public LaserTestBase {
protected:
    // A laser as the volley makes it: stroke 3, 50 points, white at opacity 100.
    static CTilvLaser* makeLaser(int maxPoints = 50) {
        // The raw pointer has no lasting owner yet: each test puts it in a RefPtr or adds it to
        // the laser layer before going on.
        CTilvLaser* laser = CTilvLaser::create("laser.png", 3.0f, maxPoints);
        laser->setOpacity(100);
        return laser;
    }
    // Each call uses a fresh backend, so the result holds the calls of this one draw. An empty
    // result means the laser chose to draw nothing.
    static std::vector<eng::NullBackend::DrawCall> drawOnce(CTilvLaser* laser) {
        eng::NullBackend backend;
        eng::Renderer renderer(&backend);
        eng::CustomCommand command;
        // The lambda keeps a bare pointer, which is enough because render() runs it before this
        // function returns.
        command.func = [laser](eng::Renderer& r, const eng::Mat4& t) {
            laser->visitCustom(r, t, false);
        };
        renderer.addCommand(command);
        renderer.render();
        return backend.getDrawCalls();
    }
};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(LaserTest, FirstPushOnlyStoresTheSecondBuildsAStripThatIsNotDrawn) {
    eng::RefPtr<CTilvLaser> laser = makeLaser();
    laser->push(Vec2(10, 20));
    ASSERT_EQ(laser->getPoints().size(), 1u);
    // A single point gives no direction to build a strip from, so the vertices are still zero.
    for (const Vec2& v : laser->getVertices()) {
        ASSERT_EQ(v, Vec2());
    }
    laser->push(Vec2(14, 20));
    ASSERT_EQ(laser->getPoints().size(), 2u);
    expectNear(laser->getVertices()[0], Vec2(14, 20));
    expectNear(laser->getVertices()[1], Vec2(10, 20));
    // Vertex 1 is the tail tip here. It has the same texture position as the tail of a longer
    // strip: three quarters along, at mid-height.
    expectNear(laser->getTexCoords()[1], Vec2(0.75f, 0.5f));
    // Two points give only the two tips with no width between them; drawing starts at three
    // points.
    EXPECT_TRUE(drawOnce(laser.get()).empty());
}

TEST_F(LaserTest, GapsAreFilledSoNeighboursAreAtMostTenApart) {
    struct Case {
        float gap;
        std::vector<float> xs;  // newest first, after the first point at 0
    };
    // The expected counts fit floor(gap / 10) + 1 equal steps: 35 gives four steps of 8.75,
    // exactly 10 already gives two of 5, and 9.5 stays a single step.
    const Case cases[] = {
        {35.0f, {35.0f, 26.25f, 17.5f, 8.75f, 0.0f}},
        {10.0f, {10.0f, 5.0f, 0.0f}},
        {9.5f, {9.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        eng::RefPtr<CTilvLaser> laser = makeLaser();
        laser->push(Vec2(0, 100));
        laser->push(Vec2(c.gap, 100));
        const auto& points = laser->getPoints();
        ASSERT_EQ(points.size(), c.xs.size()) << "gap " << c.gap;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_FLOAT_EQ(points[i].x, c.xs[i]) << "gap " << c.gap << " point " << i;
            EXPECT_FLOAT_EQ(points[i].y, 100.0f);
        }
        // Compared exactly, since the head must be the pushed value and not the result of
        // interpolation.
        EXPECT_EQ(points.front(), Vec2(c.gap, 100)) << "the new head is the pushed point itself";
    }
}

TEST_F(LaserTest, FiftyPointsAtMostAndTheStripTapersFromHeadToTail) {
    eng::RefPtr<CTilvLaser> laser = makeLaser();
    // Steps of 5 stay below the filling distance, so 51 pushes make exactly 51 points, one more
    // than the cap. The point at x = 0 drops out and x = 5 becomes the tail.
    for (int i = 0; i < 51; ++i) {
        laser->push(Vec2(5.0f * i, 50));
    }
    const auto& points = laser->getPoints();
    ASSERT_EQ(points.size(), 50u);
    EXPECT_EQ(points.front(), Vec2(250, 50));
    EXPECT_EQ(points.back(), Vec2(5, 50)) << "the oldest point went";
    // 98 vertices: head tip, 48 side pairs, tail tip.
    const auto& v = laser->getVertices();
    ASSERT_EQ(v.size(), 98u);
    expectNear(v[0], Vec2(250, 50));
    expectNear(v[97], Vec2(5, 50));
    // Half the width at point i of n is stroke * (n - i) / n. Point 1 of 50 gives 0.98 * 3 = 2.94,
    // and point 48 gives 0.04 * 3 = 0.12. Point i owns vertices 2i - 1 and 2i, so point 48 is at
    // 95 and 96.
    EXPECT_NEAR(std::fabs(v[1].y - 50.0f), 0.98f * 3.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(v[2].y - 50.0f), 0.98f * 3.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(v[95].y - 50.0f), 0.04f * 3.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(v[96].y - 50.0f), 0.04f * 3.0f, 1e-4f);
    const auto calls = drawOnce(laser.get());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].vertexCount, 98u);
}

TEST_F(LaserTest, ThreePointsMakeAFourVertexSpindleAtTwoThirdsOfTheStroke) {
    eng::RefPtr<CTilvLaser> laser = makeLaser();
    laser->push(Vec2(0, 0));
    laser->push(Vec2(5, 0));
    laser->push(Vec2(10, 0));
    const auto& v = laser->getVertices();
    const auto& t = laser->getTexCoords();
    // Flying along +x: the segment from the head back points along -x, its left normal down.
    expectNear(v[0], Vec2(10, 0));
    // The middle point is index 1 of 3, so its half width is 3 * 2 / 3 = 2 on either side of y =
    // 0.
    expectNear(v[1], Vec2(5, -2));
    expectNear(v[2], Vec2(5, 2));
    expectNear(v[3], Vec2(0, 0));
    // The texture runs from 0 at the head to 0.75 at the tail, with the sides at 0.25. The tips
    // sit at mid-height and the two sides take the opposite edges, 1 and 0.
    expectNear(t[0], Vec2(0, 0.5f));
    expectNear(t[1], Vec2(0.25f, 1));
    expectNear(t[2], Vec2(0.25f, 0));
    expectNear(t[3], Vec2(0.75f, 0.5f));

    const auto calls = drawOnce(laser.get());
    ASSERT_EQ(calls.size(), 1u);
    const auto& call = calls[0];
    EXPECT_EQ(call.primitive, eng::NullBackend::Primitive::TriangleStrip);
    EXPECT_EQ(call.vertexCount, 4u);
    EXPECT_EQ(call.program, eng::GLProgram::positionTextureUniformColor());
    EXPECT_EQ(call.blend, eng::BlendFunc::additive());
    EXPECT_FLOAT_EQ(call.color.r, 1.0f);
    // Opacity 100 of 255 is 0.392. It reaches the alpha alone: red above is still full.
    EXPECT_NEAR(call.color.a, 0.392f, 0.001f);
    ASSERT_EQ(call.vertices.size(), 4u);
    // The backend must receive the same position and texture values as the arrays checked above.
    EXPECT_FLOAT_EQ(call.vertices[1].y, -2.0f);
    EXPECT_FLOAT_EQ(call.vertices[1].u, 0.25f);
}

TEST_F(LaserTest, IdenticalPointsStandAsAVerticalBarScaledByTheContentFactor) {
    // Set before the laser is made, as the stroke already reads 3 * 2 = 6 straight after creation.
    director()->setContentScaleFactor(2.0f);
    eng::RefPtr<CTilvLaser> laser = makeLaser();
    EXPECT_FLOAT_EQ(laser->getStroke(), 6.0f);
    for (int i = 0; i < 3; ++i) {
        laser->push(Vec2(7, 7));
    }
    // Coinciding points have no direction to take a normal from, yet the result must be finite.
    // The sides go straight up and down by 6 * 2 / 3 = 4, giving 11 and 3 around y = 7.
    expectNear(laser->getVertices()[1], Vec2(7, 11));
    expectNear(laser->getVertices()[2], Vec2(7, 3));
}

// The strip is built when drawn: a laser drawn every step and one drawn now and then must show
// the same strip at each look, through growth, the cap, draining below three points and regrowth.
TEST_F(LaserTest, TheStripDrawnIsTheSameHoweverOftenItIsDrawn) {
    // A cap of 12 is reached well within the 20 pushes, so the steps also cover the loss of old
    // points.
    eng::RefPtr<CTilvLaser> often = makeLaser(12);
    eng::RefPtr<CTilvLaser> seldom = makeLaser(12);
    std::vector<std::function<void(CTilvLaser&)>> steps;
    for (int i = 0; i < 20; ++i) {
        steps.push_back([i](CTilvLaser& l) {
            // The sine makes the trail bend and spaces it unevenly. The first step is about 12.3
            // long, so some pushes also insert a filling point.
            l.push(Vec2(4.0f * i, 30.0f * std::sin(0.4f * static_cast<float>(i))));
        });
    }
    steps.push_back([](CTilvLaser& l) { l.pop(4); });
    steps.push_back([](CTilvLaser& l) { l.pop(6); });  // two points left: not drawn
    // This jump is far longer than ten units, so filling adds several points at once. After the
    // pop that follows, step 23 still has the three points a drawing needs.
    steps.push_back([](CTilvLaser& l) { l.push(Vec2(90, -20)); });
    steps.push_back([](CTilvLaser& l) { l.pop(1); });
    steps.push_back([](CTilvLaser& l) { l.pop(5); });  // none left
    steps.push_back([](CTilvLaser& l) { l.push(Vec2(0, 0)); });
    steps.push_back([](CTilvLaser& l) { l.push(Vec2(3, 4)); });
    steps.push_back([](CTilvLaser& l) { l.push(Vec2(6, 9)); });
    // After pushes, after pops of a drawn strip, after regrowth from nothing.
    const std::set<std::size_t> looksAt = {4, 9, 19, 20, 23, 27};
    int looks = 0;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        steps[s](*often);
        steps[s](*seldom);
        const auto shown = drawOnce(often.get());
        if (looksAt.count(s) == 0) {
            continue;
        }
        const auto seen = drawOnce(seldom.get());
        ASSERT_EQ(seen.size(), shown.size()) << "step " << s;
        if (!seen.empty()) {
            ++looks;
            ASSERT_EQ(seen[0].vertices.size(), shown[0].vertices.size()) << "step " << s;
            for (std::size_t v = 0; v < seen[0].vertices.size(); ++v) {
                // Exact equality is intended: both lasers got the same points, so the number of
                // draws must not alter even the last bit.
                EXPECT_EQ(seen[0].vertices[v].x, shown[0].vertices[v].x) << s << " " << v;
                EXPECT_EQ(seen[0].vertices[v].y, shown[0].vertices[v].y) << s << " " << v;
                EXPECT_EQ(seen[0].vertices[v].u, shown[0].vertices[v].u) << s << " " << v;
            }
        }
    }
    // Guards against an empty pass: if neither laser drew anything, the comparisons above would be
    // skipped without failing.
    EXPECT_EQ(looks, 6);
}

TEST_F(LaserTest, NothingIsDrawnWithVisualEffectsOff) {
    eng::RefPtr<CTilvLaser> laser = makeLaser();
    for (int i = 0; i < 5; ++i) {
        laser->push(Vec2(3.0f * i, 0));
    }
    CTilvSaveData::GetInstance().setVfxEnable(false);
    EXPECT_TRUE(drawOnce(laser.get()).empty());
    // Switching back on shows that the setting is read at draw time and that the points were kept
    // meanwhile.
    CTilvSaveData::GetInstance().setVfxEnable(true);
    EXPECT_EQ(drawOnce(laser.get()).size(), 1u);
}

TEST_F(LaserTest, FlightRecordsTheHeadDrainsAndTheLaserRemovesItselfAfterArrival) {
    CTilvLaser* laser = makeLaser();
    laser->setDrainInterval(1.0f / 30.0f);
    laserLayer()->addChild(laser, 0, CTilvLaserManager::kTagLaser);
    // This reference keeps the laser alive after it leaves its parent; without it, the loop
    // condition and the final checks would read a destroyed object.
    eng::RefPtr<CTilvLaser> watch = laser;
    laser->autoMove(Vec2(200, 450), Vec2(0, 568), Vec2(60, 200), 0.0f, false, false);

    int frame = 0;
    int cleanupFrame = -1;
    std::size_t pointsAtCleanup = 0;
    std::size_t lastCount = 0;
    // The frame limit ends the loop if the laser never removes itself; the checks below then fail
    // instead of the test hanging.
    while (watch->getParent() != nullptr && frame < 300) {
        frames(1);
        ++frame;
        const std::size_t count = watch->getPoints().size();
        ASSERT_LE(count, 50u);
        if (cleanupFrame < 0 && watch->isCleaningUp()) {
            cleanupFrame = frame;
            pointsAtCleanup = count;
            EXPECT_EQ(watch->getDrainPerTick(), 2);
            EXPECT_EQ(watch->getPoints().front(), Vec2(200, 450)) << "the final position";
        } else if (cleanupFrame >= 0) {
            ASSERT_LE(count, lastCount) << "no head recorded after clean-up, frame " << frame;
        }
        lastCount = count;
    }
    ASSERT_GE(cleanupFrame, 0) << "the flight never ended";
    // 0.5 s of flight and 0.1 s of impact pause.
    EXPECT_NEAR(cleanupFrame, 37, 2);
    EXPECT_GT(pointsAtCleanup, 10u);
    EXPECT_EQ(watch->getParent(), nullptr);
    // At most 50 points leave two per tick, so 25 ticks of 1/30 s, or about 50 frames, are enough.
    EXPECT_LE(frame - cleanupFrame, 60) << "gone within a second of arrival";
    EXPECT_TRUE(watch->getPoints().empty());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(LaserTest, CleanupWithoutADrainIntervalDrainsEverySixtiethOfASecond) {
    CTilvLaser* laser = makeLaser();
    laserLayer()->addChild(laser, 0, CTilvLaserManager::kTagLaser);
    eng::RefPtr<CTilvLaser> watch = laser;
    for (int i = 0; i < 20; ++i) {
        laser->push(Vec2(5.0f * i, 0));
    }
    // Called directly, without a flight, so the drain interval was never set by the test.
    laser->autoCleanup();
    EXPECT_FLOAT_EQ(laser->getDrainInterval(), 1.0f / 60.0f);
    frames(9);  // 2 points a frame: 18 gone, 2 left, so it has gone
    EXPECT_EQ(watch->getParent(), nullptr);
}

TEST_F(LaserTest, BlurColourIsFixedBlueOrARandomTintAndUntouchedWithEffectsOff) {
    CTilvLaser::createLaserBlurColorAnimation(false);
    EXPECT_EQ(CTilvLaser::getLaserBlurColor(), eng::Color3B(16, 64, 255));
    CTilvLaser::createLaserBlurColorAnimation(true);
    // The random tint starts from this darker blue and changes only as frames run; the action
    // under tag 10 on the laser layer drives it.
    EXPECT_EQ(CTilvLaser::getLaserBlurColor(), eng::Color3B(16, 64, 128));
    ASSERT_NE(laserLayer()->getActionByTag(10), nullptr);
    // Just over half a second, after which each channel must be below 128 and the colour must have
    // left its starting value.
    frames(31);
    const eng::Color3B tinted = CTilvLaser::getLaserBlurColor();
    EXPECT_LT(tinted.r, 128);
    EXPECT_LT(tinted.g, 128);
    EXPECT_LT(tinted.b, 128);
    EXPECT_NE(tinted, eng::Color3B(16, 64, 128));
    // A new plain volley stops the tint at once.
    CTilvLaser::createLaserBlurColorAnimation(true);
    CTilvLaser::createLaserBlurColorAnimation(false);
    EXPECT_EQ(laserLayer()->getActionByTag(10), nullptr);
    CTilvSaveData::GetInstance().setVfxEnable(false);
    CTilvLaser::createLaserBlurColorAnimation(true);
    // The plain volley above left the colour at fixed blue. Had the call gone through with effects
    // off, blue would now read 128.
    EXPECT_EQ(CTilvLaser::getLaserBlurColor(), eng::Color3B(16, 64, 255));
}

}  // namespace
