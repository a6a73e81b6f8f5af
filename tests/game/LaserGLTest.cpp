/*
 * Draws lasers and their glow in a real GL context and judges them by the pixels read back. The
 * fixture stacks the background gradient and the game manager's laser layer in a host layer, which
 * it hands to the blur; a draw hook then visits the scene and renders it on the director's main
 * loop. Each test reads a frame before firing and compares it with later ones. A fixed seed and a
 * fixed time step keep runs comparable. The laser layer belongs to a singleton, so teardown has to
 * empty and detach it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rand48.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "engine/services/UserDefault.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/widgets/CTilvBlur.h"
#include "game/widgets/CTilvLaser.h"
#include "game/widgets/CTilvLaserManager.h"
#include "game/widgets/CTilvLaserPatternManager.h"
#include "tests/engine/OffscreenGL.h"
#include "tests/game/fakes/BlurHostLayer.h"

namespace {

using eng::Vec2;

// Lasers and their glow on a real GL context, over the game's background gradient.
class LaserGL : public OffscreenGL {
protected:
    void SetUp() override {
        OffscreenGL::SetUp();
        eng::UserDefault::getInstance().setBackend(
            std::make_unique<eng::MemoryUserDefaultBackend>());
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRoot(KOBETA_ASSET_DIR);
        files.setSearchPaths({"image", "particle"});
        files.setSearchResolutionsOrder({"sd"});
        auto* director = eng::Director::getInstance();
        director->reset();
        director->setVisibleRect(eng::Rect(0, 0, 320, 568));
        director->setWinSize(eng::Size(320, 568));
        scene = eng::Scene::create();
        director->runWithScene(scene.get());
        // Runs before the manager's laser layer is used as a child below.
        CTilvGameManager::GetInstance().init();
        host = BlurHostLayer::create();
        host->addChild(eng::LayerGradient::create({0, 16, 38, 255}, {20, 50, 120, 255}), 0);
        host->addChild(CTilvGameManager::GetInstance().m_laserLayer.get(), 10);
        scene->addChild(host.get());
        CTilvBlur::GetInstance().init(host.get());
        CTilvLaserPatternManager::GetInstance().init();
        // Draws from the shared generator then repeat from run to run, so the pixel limits below
        // meet the same numbers.
        eng::Rand48::shared().seed48(7);
        // The hook captures the fixture, so it must not run once the fixture is gone.
        director->setDrawHook([this](eng::Scene* s) {
            s->visit(renderer.get(), eng::Mat4());
            renderer->render();
        });
    }
    void TearDown() override {
        // The blur was given a raw pointer to host, so it lets go before host is released below.
        CTilvBlur::GetInstance().init(nullptr);
        // The manager keeps this layer beyond the test. Lasers left in it would carry over, and it
        // has to leave its parent before the next SetUp can add it to a new host.
        eng::Node* layer = CTilvGameManager::GetInstance().m_laserLayer.get();
        layer->removeAllChildren();
        layer->removeFromParent();
        host = nullptr;
        scene = nullptr;
        eng::Director::getInstance()->reset();
        // Textures are dropped before the base class tears down its GL side.
        eng::TextureCache::getInstance().removeAllTextures();
        auto& files = eng::FileUtils::getInstance();
        files.setSearchPaths({});
        files.setSearchResolutionsOrder({});
        files.setResourceRoot("");
        OffscreenGL::TearDown();
    }

    static void frames(int n) {
        // The step is fixed, so 20 frames are a third of a second whatever the machine's speed.
        for (int i = 0; i < n; ++i) {
            eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
    // Red discs where the enemies would be.
    void addEnemies() {
        auto* enemies = eng::DrawNode::create();
        // Four columns at x 40, 120, 200 and 280, in rows at y 330 and 420. Disc 6 lands on (200,
        // 420), the point passed when the volley is fired.
        for (int i = 0; i < 8; ++i) {
            enemies->drawDot(Vec2(40.0f + 80.0f * (i % 4), 330.0f + 90.0f * (i / 4)), 22.0f,
                             {0.85f, 0.15f, 0.2f, 1.0f});
        }
        host->addChild(enemies, 100);
    }
    // Writes the frame where KOBETA_SHOT_DIR points, for a person to look at.
    void keepShot(const std::string& name) const {
        // With the variable unset nothing is written.
        if (const char* dir = std::getenv("KOBETA_SHOT_DIR")) {
            EXPECT_TRUE(window->saveScreenshot(std::string(dir) + "/" + name));
        }
    }
    std::vector<uint8_t> frameRgba() const { return backend->readPixels(0, 0, kWidth, kHeight); }
    // Takes design points as pixels, one to one. Design y points up while frame rows are indexed
    // from the top, so y = 0 reads the last row. There is no bounds check: callers keep p inside
    // the frame.
    static std::array<int, 4> rgbaAt(const std::vector<uint8_t>& frame, const Vec2& p) {
        const auto x = static_cast<std::size_t>(p.x);
        const auto y = static_cast<std::size_t>(kHeight - 1 - static_cast<int>(p.y));
        const std::size_t i = (y * kWidth + x) * 4;
        return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
    }

    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<BlurHostLayer> host;
};

TEST_F(LaserGL, ALaserInFlightLightsItsPathAndTheGlowSpreadsBeyondIt) {
    frames(1);
    const std::vector<uint8_t> before = frameRgba();

    CTilvLaserManager::create(0.0f, Vec2(200, 420), 1, 0, true);
    frames(20);
    ASSERT_TRUE(backend->isHealthy());
    const std::vector<uint8_t> after = frameRgba();
    keepShot("laser-combo0.png");

    eng::Node* layer = CTilvGameManager::GetInstance().m_laserLayer.get();
    auto* laser = static_cast<CTilvLaser*>(layer->getChildByTag(CTilvLaserManager::kTagLaser));
    ASSERT_NE(laser, nullptr);
    const std::vector<Vec2> trail = laser->getPoints();
    // With 20 points the loop below runs i from 2 to 9, and its reach to i + 2 stays within the
    // trail.
    ASSERT_GE(trail.size(), 20u);
    int lit = 0;
    int glowing = 0;
    int checked = 0;
    // The front half of the trail, where the ribbon is at least half its full width.
    for (std::size_t i = 2; i < trail.size() / 2; ++i) {
        const Vec2 p = trail[i];
        // The side points lie 7 away from p, so a margin of 12 keeps them inside the frame too.
        if (p.x < 12 || p.x > 308 || p.y < 12 || p.y > 556) {
            continue;
        }
        ++checked;
        const auto a = rgbaAt(after, p);
        const auto b = rgbaAt(before, p);
        // The background has hardly any red, at most 20 in the gradient, so a jump of 120 marks
        // the white ribbon. Blue must not fall, which rules out a plain red mark.
        lit += (a[0] - b[0] >= 120 && a[2] >= b[2]) ? 1 : 0;
        // Seven points off the centre line, well outside the ribbon's 3-point half-width.
        const Vec2 along = (trail[i - 2] - trail[i + 2]).normalized();
        for (float side : {7.0f, -7.0f}) {
            const Vec2 q = p + along.perp() * side;
            const auto ga = rgbaAt(after, q);
            const auto gb = rgbaAt(before, q);
            // Blue light added, and much less red: the tinted halo, not the white ribbon.
            glowing += (ga[2] - gb[2] >= 12 && ga[0] - gb[0] < ga[2] - gb[2]) ? 1 : 0;
        }
    }
    // Without a minimum, a trail lying mostly off the screen would pass with next to nothing
    // measured.
    ASSERT_GE(checked, 5);
    // Integer division rounds the demand down: of 5 points 4 must be lit, of 10 points 9.
    EXPECT_GE(lit, checked * 9 / 10) << lit << " of " << checked << " trail points lit";
    // Two side points are tested for each trail point, so this asks for half of them.
    EXPECT_GE(glowing, checked) << glowing << " of " << 2 * checked << " side points glow";
    // Far from the trail the screen is as it was.
    const auto farA = rgbaAt(after, Vec2(10, 20));
    const auto farB = rgbaAt(before, Vec2(10, 20));
    EXPECT_NEAR(farA[2], farB[2], 3);
}

TEST_F(LaserGL, AFullVolleyAtTheHighestCombo) {
    // Added before the first frame is read, so the discs are in both frames compared at the end.
    addEnemies();
    frames(1);
    const std::vector<uint8_t> before = frameRgba();
    CTilvLaserManager::create(0.0f, Vec2(200, 420), 10, 9, true);
    frames(22);
    ASSERT_TRUE(backend->isHealthy());
    keepShot("laser-combo9.png");
    EXPECT_EQ(CTilvLaserManager::getActiveLaserNum(), 10);
    // Twelve switches for the six passes, and every laser one strip.
    EXPECT_EQ(renderer->getRenderTargetSwitchCount(), 12);
    // Once the volley has gone the screen is the background and the enemies again: no glow, no
    // echo, no trace of the render textures.
    frames(120);
    EXPECT_EQ(CTilvLaserManager::getActiveLaserNum(), 0);
    EXPECT_EQ(renderer->getRenderTargetSwitchCount(), 0);
    const std::vector<uint8_t> after = frameRgba();
    // The loop indexes both frames with one counter, so their sizes have to match.
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Each colour and alpha byte is compared by itself, and a difference of up to 2 levels
        // passes as rounding.
        changed += std::abs(after[i] - before[i]) > 2 ? 1 : 0;
    }
    EXPECT_EQ(changed, 0);
}

}  // namespace
