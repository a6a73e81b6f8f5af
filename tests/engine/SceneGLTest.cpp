#include <stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/desktop/PngWriter.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/OffscreenGL.h"

namespace {

namespace fs = std::filesystem;

// The engine's drawing on a real GL context, checked at a few pixels of a small scene.
class SceneGL : public OffscreenGL {
protected:
    void SetUp() override {
        OffscreenGL::SetUp();
        auto* director = eng::Director::getInstance();
        director->reset();
        director->setVisibleRect(eng::Rect(0, 0, 320, 568));
        director->setWinSize(eng::Size(320, 568));
        director->setDrawHook([this](eng::Scene* s) {
            s->visit(renderer.get(), eng::Mat4());
            renderer->render();
        });
        scene = eng::Scene::create();
        director->runWithScene(scene.get());
    }
    void TearDown() override {
        scene = nullptr;
        eng::Director::getInstance()->reset();
        eng::TextureCache::getInstance().removeAllTextures();
        OffscreenGL::TearDown();
    }

    eng::RefPtr<eng::Scene> scene;
};

TEST_F(SceneGL, GradientGlowingDiscRenderTextureAndImageSprite) {
    scene->addChild(eng::LayerGradient::create({0, 16, 38, 255}, {20, 50, 120, 255}));

    auto* disc = eng::DrawNode::create();
    disc->setBlendFunc(eng::BlendFunc::additive());
    disc->drawDot(eng::Vec2(160, 284), 30, {1.0f, 1.0f, 1.0f, 1.0f});
    scene->addChild(disc);

    // A render texture at the lower left whose lower half is drawn green during the frame.
    auto* target = eng::RenderTexture::create(64, 64);
    target->setPosition(eng::Vec2(50, 100));
    scene->addChild(target, 5);
    eng::RefPtr<eng::DrawNode> fill = eng::DrawNode::create();
    fill->drawSegment(eng::Vec2(0, 16), eng::Vec2(64, 16), 16, {0.0f, 1.0f, 0.0f, 1.0f});
    // The pass is queued before the scene so the sprite showing it sees this frame's image.
    eng::Director::getInstance()->setDrawHook([&](eng::Scene* s) {
        target->beginWithClear(renderer.get(), {0, 0, 0, 0});
        fill->visit(renderer.get(), eng::Mat4());
        target->end(renderer.get());
        s->visit(renderer.get(), eng::Mat4());
        renderer->render();
    });

    // An image through the search paths: 8 x 8 red pixels.
    char pattern[] = "/tmp/kobeta-scenegl-XXXXXX";
    const fs::path root = ::mkdtemp(pattern);
    std::vector<uint8_t> red(8 * 8 * 4, 0);
    for (std::size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    ASSERT_TRUE(eng::PngWriter::write((root / "red.png").string(), red.data(), 8, 8));
    eng::FileUtils::getInstance().setResourceRoot(root.string());
    auto* sprite = eng::Sprite::create("red.png");
    sprite->setPosition(eng::Vec2(280, 500));
    sprite->setScale(4.0f);  // 32 x 32 points
    scene->addChild(sprite);

    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    eng::FileUtils::getInstance().setResourceRoot("");
    fs::remove_all(root);
    EXPECT_TRUE(backend->isHealthy());

    const auto centre = at(160, 284);
    EXPECT_GE(centre[0], 250);
    EXPECT_GE(centre[1], 250);
    // Away from everything: the gradient, dark blue at the top, lighter at the bottom.
    const auto topCorner = at(2, 565);
    EXPECT_NEAR(topCorner[2], 38, 4);
    EXPECT_LE(topCorner[0], 4);
    EXPECT_NEAR(at(318, 2)[2], 120, 4);
    // The render texture shows upright: green below its middle, gradient above.
    const auto lowerHalf = at(50, 80);
    EXPECT_GE(lowerHalf[1], 250);
    EXPECT_LE(lowerHalf[0], 20);
    EXPECT_LE(at(50, 120)[1], 80);
    // The sprite.
    const auto s = at(280, 500);
    EXPECT_GE(s[0], 250);
    EXPECT_LE(s[1], 5);
    EXPECT_LE(at(280, 520)[0], 30);
}

TEST_F(SceneGL, ScreenshotIsTheFrameTopRowFirst) {
    auto* marker = eng::DrawNode::create();
    marker->drawSegment(eng::Vec2(0, 560), eng::Vec2(320, 560), 8, {1.0f, 0.0f, 0.0f, 1.0f});
    scene->addChild(marker);
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);

    const std::string path = (fs::temp_directory_path() / "kobeta-shot-test.png").string();
    ASSERT_TRUE(window->saveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    int w = 0;
    int h = 0;
    int n = 0;
    stbi_uc* image = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &w, &h, &n, 4);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The red band along the top of the design is in the first rows of the file.
    EXPECT_GE(image[(4 * kWidth + 160) * 4], 250);
    EXPECT_LE(image[((kHeight - 4) * kWidth + 160) * 4], 5);
    stbi_image_free(image);
}

}  // namespace
