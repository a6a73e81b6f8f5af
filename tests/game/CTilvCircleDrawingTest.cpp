#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "engine/platform/desktop/PngWriter.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/UserDefault.h"
#include "engine/services/UserDefaultBackend.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/engine/OffscreenGL.h"

namespace {

// Circles of every kind drawn by the real GLES 2 backend over the game's dark
// background; the picture goes to circle_widget.png in the working directory.
class CircleDrawing : public OffscreenGL {
protected:
    void SetUp() override {
        OffscreenGL::SetUp();
        eng::UserDefault::getInstance().setBackend(
            std::make_unique<eng::MemoryUserDefaultBackend>());
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRoot(KOBETA_ASSET_DIR);
        files.setSearchPaths({"font", "image", "image/BG", "image/button", "particle"});
        files.setSearchResolutionsOrder({"hd"});
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FontCache::getInstance().removeAllFonts();
        auto* director = eng::Director::getInstance();
        director->reset();
        director->setVisibleRect(eng::Rect(0, 0, kWidth, kHeight));
        director->setWinSize(eng::Size(kWidth, kHeight));
        director->setContentScaleFactor(2.0f);
        scene = eng::Scene::create();
        auto* bg = eng::LayerGradient::create(eng::Color4B(0, 16, 38, 255),
                                              eng::Color4B(20, 50, 120, 255));
        bg->setContentSize(eng::Size(kWidth, kHeight));
        scene->addChild(bg, -1);
    }
    void TearDown() override {
        scene = nullptr;
        eng::Director::getInstance()->reset();
        eng::FontCache::getInstance().removeAllFonts();
        eng::TextureCache::getInstance().removeAllTextures();
        auto& files = eng::FileUtils::getInstance();
        files.setSearchPaths({});
        files.setSearchResolutionsOrder({});
        files.setResourceRoot("");
        OffscreenGL::TearDown();
    }

    CTilvCircle* add(eng::Vec2 position, bool bright, float discScale) {
        auto* circle = CTilvCircle::create(position);
        circle->setSprite(bright, discScale);
        scene->addChild(circle);
        return circle;
    }

    void draw(const std::string& png) {
        scene->visit(renderer.get(), eng::Mat4());
        renderer->render();
        ASSERT_TRUE(backend->isHealthy());
        // The picture is kept only where KOBETA_SHOT_DIR points, for a person to look at.
        if (const char* dir = std::getenv("KOBETA_SHOT_DIR")) {
            const auto rgba = backend->readPixels(0, 0, kWidth, kHeight);
            ASSERT_TRUE(
                eng::PngWriter::write(std::string(dir) + "/" + png, rgba.data(), kWidth, kHeight));
        }
    }

    static int brightness(const std::array<int, 4>& p) { return p[0] + p[1] + p[2]; }
    // The brightest pixel within `r` points of a design point.
    int peak(float x, float y, int r) const {
        int best = 0;
        for (int dx = -r; dx <= r; ++dx) {
            for (int dy = -r; dy <= r; ++dy) {
                best = std::max(best, brightness(at(x + dx, y + dy)));
            }
        }
        return best;
    }

    eng::RefPtr<eng::Scene> scene;
};

TEST_F(CircleDrawing, DiscsGlowAdditivelyUnderTheirDecorations) {
    // A row of keys.
    for (int digit = 1; digit <= 3; ++digit) {
        auto* key = add(eng::Vec2(60.0f + 100.0f * (digit - 1), 80), false, 0.8f);
        key->setPushButtonLabel(digit, 0.5f, 0.4f);
        key->setScale(0.8f);
    }
    // Menu items: icon and caption, one new, one locked.
    auto* item = add(eng::Vec2(60, 220), true, 0.8f);
    item->setChildSprite("icon_book.png");
    item->setSubLabel("Practice", 1, 96, 45, 15);
    item->getSubLabel()->setOpacity(255);
    item->setNewBadgeSprite();
    auto* locked = add(eng::Vec2(160, 220), true, 0.8f);
    locked->setChildSprite("icon_chess-40.png");
    locked->setSubLabel("Try Mode", 1, 96, 45, 15);
    locked->getSubLabel()->setOpacity(255);
    locked->setLockSprite();
    auto* stage = add(eng::Vec2(260, 220), true, 0.8f);
    stage->setStageNameLabel(5, 1.0f, eng::Color3B(0, 191, 255));
    // An enemy with its question and choice ring, and a pointer on each side of a key.
    auto* enemy = add(eng::Vec2(90, 420), true, 1.0f);
    enemy->setShain();
    enemy->setMenuCurrentChoice("light_circle01.png", 0.9f, 1.1f);
    enemy->setEnemyLabel("12\n+ 7", eng::Color3B(255, 215, 0));
    auto* pointed = add(eng::Vec2(230, 420), false, 0.8f);
    for (int d = kArrowDirectionTop; d <= kArrowDirectionRight; ++d) {
        CTilvCircle::setMenuArrow(pointed, CTilvCircle::kArrowImage,
                                  static_cast<kArrowDirection>(d));
    }
    // Two discs overlapping: light adds up where they meet.
    add(eng::Vec2(130, 520), false, 0.95f);
    add(eng::Vec2(170, 520), false, 0.95f);
    // The same disc over black and over mid grey.
    for (const int level : {0, 128}) {
        const auto v = static_cast<uint8_t>(level);
        auto* patch =
            eng::LayerGradient::create(eng::Color4B(v, v, v, 255), eng::Color4B(v, v, v, 255));
        patch->setContentSize(eng::Size(50, 50));
        patch->setPosition(eng::Vec2(level == 0 ? 10 : 260, 505));
        scene->addChild(patch);
        add(eng::Vec2(level == 0 ? 35 : 285, 530), false, 0.4f);
    }

    // Half a second for the shine to fill in; the other circles do not animate.
    auto* director = eng::Director::getInstance();
    director->runWithScene(scene.get());
    for (int i = 0; i < 30; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }
    draw("circle_widget.png");

    // Glow: a lit ring on a dark background, the background itself untouched far away.
    const int background = brightness(at(310, 340));
    EXPECT_LT(background, 200);
    EXPECT_GT(brightness(at(60 + 21, 220)), background + 150) << "the bright disc's ring";
    // Additive: between the two discs, 20 points from both centres, the faces add up to more
    // than one face at the same distance from its centre alone (over the background of the
    // same row, beside them).
    const int rowBackground = brightness(at(230, 520));
    const int single = brightness(at(110, 520));
    const int both = brightness(at(150, 520));
    EXPECT_GT(single, rowBackground + 20);
    EXPECT_GT(both - rowBackground, 3 * (single - rowBackground) / 2);
    // Additive, not blended over: the grey shows through the disc's face in full. The key's
    // disc is blue: its face lights the blue channel most.
    const auto onBlack = at(35, 530);
    const auto onGrey = at(285, 530);
    EXPECT_GT(onBlack[2], 10);
    EXPECT_GT(onBlack[2], onBlack[0]) << "a blue face";
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(onGrey[c] - onBlack[c], 128, 4) << "channel " << c;
    }
    // Enemies and keys read apart: the enemy's ring is red, a key's ring blue.
    const auto enemyRing = at(90 + 26, 420);
    const auto keyRing = at(230 + 21, 420);
    EXPECT_GT(enemyRing[0], enemyRing[2] + 60) << "the enemy's ring is red";
    EXPECT_GT(keyRing[2], keyRing[0] + 60) << "the key's ring is blue";
    // The digit label is drawn over its disc: white pixels near the key centre.
    int whiteish = 0;
    for (int dx = -8; dx <= 8; ++dx) {
        for (int dy = -10; dy <= 10; ++dy) {
            whiteish += brightness(at(60.0f + dx, 80.0f + dy)) > 600;
        }
    }
    EXPECT_GT(whiteish, 10);
}

}  // namespace
