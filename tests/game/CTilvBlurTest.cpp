/*
 * Runs the laser glow through whole frames on a recording backend and checks the draw calls,
 * clears and node visibilities each frame leaves behind. The fixture hooks scene drawing into the
 * director, so a frame visits the scene, renders it and fills the backend. Tests fire a volley,
 * let it fly until it has a trail, then sort the recorded calls by the texture they draw into.
 * Target 0 takes the sharp lasers, 2 to 4 the successive halvings and 1 the four taps. Two
 * full-size textures take turns as the result of this frame and of the last one.
 */
#include "game/widgets/CTilvBlur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvLaser.h"
#include "game/widgets/CTilvLaserManager.h"
#include "tests/game/fakes/LaserTestBase.h"

namespace {

using eng::NullBackend;
using eng::Vec2;

struct Extent {
    float minX, minY, maxX, maxY;
};

// The quads of one draw call, each as its bounding box and colour.
struct QuadInfo {
    Extent box;
    eng::Color4B color;
};

// Folds the vertices, four at a time, into min/max boxes, so the order of the corners does not
// matter. Eight vertices give two entries, from 0 to 3 and from 4 to 7; a remainder of fewer than
// four is dropped. It makes sense for quads but not for the triangle strips of the laser trails.
std::vector<QuadInfo> quadsOf(const NullBackend::DrawCall& call) {
    std::vector<QuadInfo> out;
    for (std::size_t q = 0; q + 4 <= call.vertices.size(); q += 4) {
        // The box starts inside out, so the first vertex replaces all four bounds.
        Extent e{1e9f, 1e9f, -1e9f, -1e9f};
        for (std::size_t i = q; i < q + 4; ++i) {
            e.minX = std::min(e.minX, call.vertices[i].x);
            e.minY = std::min(e.minY, call.vertices[i].y);
            e.maxX = std::max(e.maxX, call.vertices[i].x);
            e.maxY = std::max(e.maxY, call.vertices[i].y);
        }
        // The colour comes from the first corner and stands for the whole quad, which holds as
        // long as its corners share one tint.
        out.push_back({e, call.vertices[q].color});
    }
    return out;
}

class BlurTest : public LaserTestBase {
protected:
    void SetUp() override {
        LaserTestBase::SetUp();
        renderer = std::make_unique<eng::Renderer>(&backend);
        renderer->setScreen({0, 0, 320, 568}, {320, 568});
        CTilvBlur::GetInstance().init(host());
        // The hook captures this and uses the renderer, so it is installed after the renderer has
        // been built.
        director()->setDrawHook([this](eng::Scene* s) {
            s->visit(renderer.get(), eng::Mat4());
            renderer->render();
        });
    }
    void TearDown() override {
        // The hook goes first: it reaches the renderer through this and must not be called once
        // the renderer is gone.
        director()->setDrawHook(nullptr);
        LaserTestBase::TearDown();
        renderer.reset();
    }

    static CTilvBlur& blur() { return CTilvBlur::GetInstance(); }
    static eng::RenderTexture* target(std::size_t i) { return blur().getTargets()[i].get(); }
    std::vector<NullBackend::DrawCall> callsInto(const eng::RenderTexture* rt) const {
        std::vector<NullBackend::DrawCall> out;
        for (const auto& call : backend.getDrawCalls()) {
            // A null render texture stands for the screen, whose draw calls carry a null target.
            if (call.target == (rt ? rt->getTexture() : nullptr)) {
                out.push_back(call);
            }
        }
        return out;
    }
    // Joins the quads of all calls in drawing order, so an index means the same quad however the
    // renderer grouped them into calls.
    std::vector<QuadInfo> quadsInto(const eng::RenderTexture* rt) const {
        std::vector<QuadInfo> out;
        for (const auto& call : callsInto(rt)) {
            const auto q = quadsOf(call);
            out.insert(out.end(), q.begin(), q.end());
        }
        return out;
    }
    // Whether the screen shows the render texture's image this frame.
    bool shownOnScreen(const eng::RenderTexture* rt) const {
        // Looks at what was drawn and not at the visibility flag: the image is on screen when a
        // call with a null target samples its texture.
        for (const auto& call : callsInto(nullptr)) {
            for (const eng::Texture2D* t : call.textures) {
                if (t == rt->getTexture()) {
                    return true;
                }
            }
        }
        return false;
    }
    // Fires a volley and runs frames until its first laser has a drawable trail.
    static void fireAndFly(int lasers, int combo) {
        CTilvLaserManager::create(0.0f, Vec2(200, 420), lasers, combo, true);
        frames(6);
    }

    // Declared before the renderer, which holds its address, so that it is destroyed after it.
    NullBackend backend;
    std::unique_ptr<eng::Renderer> renderer;
};

TEST_F(BlurTest, InitBuildsTheHalvingChainThePingPongPairAndTheirBlending) {
    const auto& targets = blur().getTargets();
    ASSERT_EQ(targets.size(), 5u);
    // Indices 2 to 4 halve 320x568 to 160x284, 80x142 and 40x71. Index 1 repeats the smallest
    // size, as it takes the taps drawn after the last halving.
    const int sizes[5][2] = {{320, 568}, {40, 71}, {160, 284}, {80, 142}, {40, 71}};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(targets[i]->getContentSize(), eng::Size(sizes[i][0], sizes[i][1])) << i;
        EXPECT_EQ(targets[i]->getPosition(), Vec2(160, 284));
        EXPECT_EQ(targets[i]->getParent(), host());
        // The sharp image lies one step above the glow and is the one target that is not additive.
        EXPECT_EQ(targets[i]->getLocalZOrder(), i == 0 ? 11 : 10);
        EXPECT_EQ(targets[i]->getSprite()->getBlendFunc() == eng::BlendFunc::additive(), i != 0);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(blur().getPingPong(i)->getContentSize(), eng::Size(320, 568));
        EXPECT_EQ(blur().getPingPong(i)->getSprite()->getBlendFunc(), eng::BlendFunc::additive());
    }
    EXPECT_EQ(blur().getPingIndex(), 0);
}

TEST_F(BlurTest, AnActiveFrameRunsSixPassesWithTheDesignedScalesOffsetsAndColours) {
    fireAndFly(1, 0);
    // Read before the frame runs, because an active frame flips the index: ping names the texture
    // this frame writes, 1 - ping the one the last frame wrote.
    const int ping = blur().getPingIndex();
    frames(1);
    // One laser pass, three halvings, the four taps and the feedback: each a begin and an end.
    EXPECT_EQ(renderer->getRenderTargetSwitchCount(), 12);
    std::vector<const eng::Texture2D*> cleared;
    // Clears with a null target belong to the screen and are skipped. The others, in their order,
    // show the order of the passes: lasers, three halvings, taps, feedback.
    for (const auto& c : backend.getClears()) {
        if (c.target) {
            cleared.push_back(c.target);
            EXPECT_FLOAT_EQ(c.color.a, 0.0f);
        }
    }
    eng::RenderTexture* cur = blur().getPingPong(ping);
    eng::RenderTexture* other = blur().getPingPong(1 - ping);
    const std::vector<const eng::Texture2D*> order = {
        target(0)->getTexture(), target(2)->getTexture(), target(3)->getTexture(),
        target(4)->getTexture(), target(1)->getTexture(), cur->getTexture()};
    EXPECT_EQ(cleared, order);
    EXPECT_EQ(blur().getPingIndex(), 1 - ping);

    const auto laserPass = callsInto(target(0));
    ASSERT_EQ(laserPass.size(), 1u);
    EXPECT_EQ(laserPass[0].primitive, NullBackend::Primitive::TriangleStrip);
    // Each halving fills its target exactly.
    const int halves[3][2] = {{160, 284}, {80, 142}, {40, 71}};
    // k = 0 looks at target 2 with 160x284, k = 2 at target 4 with 40x71.
    for (std::size_t k = 0; k < 3; ++k) {
        const auto q = quadsInto(target(2 + k));
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NEAR(q[0].box.minX, 0.0f, 1e-3f);
        EXPECT_NEAR(q[0].box.maxX, halves[k][0], 1e-3f);
        EXPECT_NEAR(q[0].box.maxY, halves[k][1], 1e-3f);
        // Additive, drawn as the premultiplied blend with no coverage.
        EXPECT_EQ(callsInto(target(2 + k))[0].blend, eng::BlendFunc::premultiplied());
    }
    // Four taps 0.3 off the centre (20, 35.5), tinted with the laser layer's colour.
    const auto taps = quadsInto(target(1));
    ASSERT_EQ(taps.size(), 4u);
    // The centre (20, 35.5) is half of 40x71, so the first tap is centred on (20.3, 35.8) and the
    // last on (19.7, 35.2).
    const float dx[4] = {0.3f, 0.3f, -0.3f, -0.3f};
    const float dy[4] = {0.3f, -0.3f, 0.3f, -0.3f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((taps[i].box.minX + taps[i].box.maxX) / 2, 20.0f + dx[i], 1e-3f);
        EXPECT_NEAR((taps[i].box.minY + taps[i].box.maxY) / 2, 35.5f + dy[i], 1e-3f);
        EXPECT_NEAR(taps[i].box.maxX - taps[i].box.minX, 40.0f, 1e-3f);
        // With the premultiplied blend an alpha of 0 keeps the destination in full and adds the
        // colour, which makes the result additive.
        EXPECT_EQ(taps[i].color, eng::Color4B(16, 64, 255, 0));
    }
    // The echo: last frame's result 2 % larger and dimmed by (230, 230, 240), then the glow
    // scaled back to full size.
    const auto feedback = quadsInto(cur);
    ASSERT_EQ(feedback.size(), 2u);
    EXPECT_NEAR(feedback[0].box.maxX - feedback[0].box.minX, 320.0f * 1.02f, 1e-2f);
    EXPECT_NEAR(feedback[0].box.maxY - feedback[0].box.minY, 568.0f * 1.02f, 1e-2f);
    // The echo grows around the centre: 320 * 1.02 = 326.4, so its left edge lies at 160 - 163.2 =
    // -3.2.
    EXPECT_NEAR(feedback[0].box.minX, 160.0f - 160.0f * 1.02f, 1e-2f);
    EXPECT_EQ(feedback[0].color, eng::Color4B(230, 230, 240, 0));
    EXPECT_NEAR(feedback[1].box.maxX - feedback[1].box.minX, 320.0f, 1e-3f);
    EXPECT_NEAR(feedback[1].box.maxY - feedback[1].box.minY, 568.0f, 1e-3f);
    EXPECT_EQ(feedback[1].color, eng::Color4B(255, 255, 255, 0));
    std::vector<const eng::Texture2D*> sources;
    // One call can carry several textures, so they are gathered from all calls and looked up
    // without regard to order.
    for (const auto& call : callsInto(cur)) {
        sources.insert(sources.end(), call.textures.begin(), call.textures.end());
    }
    EXPECT_NE(std::find(sources.begin(), sources.end(), other->getTexture()), sources.end());
    EXPECT_NE(std::find(sources.begin(), sources.end(), target(1)->getTexture()), sources.end());

    // On screen: the sharp image over this frame's glow; the rest is hidden.
    EXPECT_TRUE(cur->isVisible());
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(target(0)->isVisible());
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_FALSE(target(i)->isVisible()) << i;
    }
    EXPECT_TRUE(shownOnScreen(cur));
    EXPECT_TRUE(shownOnScreen(target(0)));
    EXPECT_FALSE(shownOnScreen(other));

    // The pair swaps roles every active frame.
    frames(1);
    // Now other is written and cur supplies the echo, so there are again two quads: echo, then
    // glow.
    EXPECT_EQ(quadsInto(other).size(), 2u);
    EXPECT_TRUE(shownOnScreen(other));
    EXPECT_FALSE(shownOnScreen(cur));
}

TEST_F(BlurTest, AFrameWithoutLasersShowsNoGlowAndNoEchoAndANewVolleyStartsClean) {
    fireAndFly(1, 0);
    frames(2);
    ASSERT_TRUE(shownOnScreen(target(0)));
    laserLayer()->removeAllChildren();
    frames(1);
    // No switch at all means that the passes are skipped, not run with nothing to draw.
    EXPECT_EQ(renderer->getRenderTargetSwitchCount(), 0);
    EXPECT_FALSE(blur().getPingPong(0)->isVisible());
    EXPECT_FALSE(blur().getPingPong(1)->isVisible());
    EXPECT_FALSE(target(0)->isVisible());
    EXPECT_FALSE(target(1)->isVisible());
    EXPECT_TRUE(callsInto(nullptr).empty()) << "nothing of the blur reaches the screen";

    // The first frame of the next volley has the glow only, no echo of the old one.
    CTilvLaserManager::create(0.0f, Vec2(200, 420), 1, 0, true);
    const int ping = blur().getPingIndex();
    frames(1);
    // Guards the counts below: without an active laser the passes would not run.
    ASSERT_EQ(CTilvLaserManager::getActiveLaserNum(), 1);
    // One quad is the glow alone. The frame without lasers broke the chain, so the old image is
    // not fed back; the next frame has a fresh predecessor and draws two quads again.
    EXPECT_EQ(quadsInto(blur().getPingPong(ping)).size(), 1u);
    frames(1);
    EXPECT_EQ(quadsInto(blur().getPingPong(1 - ping)).size(), 2u);
}

// Switching the setting off differs from running out of lasers: the passes stop in both cases, but
// here the visibility flags keep their values. They are noted before and after the frame and
// compared as a whole.
TEST_F(BlurTest, WithEffectsOffNothingOfTheLasersIsDrawnAndVisibilitiesStay) {
    fireAndFly(1, 0);
    std::vector<bool> before;
    for (std::size_t i = 0; i < 5; ++i) {
        before.push_back(target(i)->isVisible());
    }
    before.push_back(blur().getPingPong(0)->isVisible());
    before.push_back(blur().getPingPong(1)->isVisible());
    CTilvSaveData::GetInstance().setVfxEnable(false);
    frames(1);
    EXPECT_EQ(renderer->getRenderTargetSwitchCount(), 0);
    // The laser trails are the triangle strips of the laser pass, so a frame without strips has
    // drawn no trail.
    for (const auto& call : backend.getDrawCalls()) {
        EXPECT_NE(call.primitive, NullBackend::Primitive::TriangleStrip);
    }
    std::vector<bool> after;
    for (std::size_t i = 0; i < 5; ++i) {
        after.push_back(target(i)->isVisible());
    }
    after.push_back(blur().getPingPong(0)->isVisible());
    after.push_back(blur().getPingPong(1)->isVisible());
    EXPECT_EQ(after, before);
    EXPECT_EQ(CTilvLaserManager::getActiveLaserNum(), 1) << "the laser still flies";
    EXPECT_FALSE(CTilvBlur::GetInstance().drawStart(renderer.get()));
}

TEST_F(BlurTest, TheGlowFollowsTheRandomTintOnlyAtTheHighestCombo) {
    // Combo 3 keeps the fixed blue (16, 64, 255); the volley with combo 9 further down takes its
    // colour from the laser class.
    fireAndFly(4, 3);
    frames(20);
    for (const auto& tap : quadsInto(target(1))) {
        EXPECT_EQ(tap.color, eng::Color4B(16, 64, 255, 0));
    }
    laserLayer()->removeAllChildren();
    fireAndFly(10, 9);
    frames(20);
    // The expected tint is read back, not written down here. Comparing it with the fixed blue
    // first shows that the colour really changed.
    const eng::Color3B tint = CTilvLaser::getLaserBlurColor();
    EXPECT_NE(tint, eng::Color3B(16, 64, 255));
    const auto taps = quadsInto(target(1));
    ASSERT_EQ(taps.size(), 4u);
    for (const auto& tap : taps) {
        EXPECT_EQ(tap.color, eng::Color4B(tint, 0));
    }
}

}  // namespace
