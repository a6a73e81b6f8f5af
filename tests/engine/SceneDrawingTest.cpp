/*
 * Builds small scene trees, runs them through the Director for a frame and checks the draw calls
 * recorded by a NullBackend. The director's draw hook visits the scene, which queues quads with
 * their transforms, colours and opacity already worked into the vertices, and then renders the
 * queue. The Director is one instance shared by all tests, so it is reset before and after each of
 * them. Some checks need no frame and look at a node directly, such as the quad a gradient builds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using eng::BlendFunc;
using eng::Color4B;

class SceneDrawing : public ::testing::Test {
protected:
    SceneDrawing() : renderer(&backend) {}

    void SetUp() override {
        auto* director = eng::Director::getInstance();
        director->reset();
        director->setVisibleRect(eng::Rect(0, 0, 320, 568));
        // The director's sizes and the renderer's screen agree, so a point in the scene is a pixel
        // of the window. The gradient test also relies on them for its default size.
        director->setWinSize(eng::Size(320, 568));
        renderer.setScreen({0, 0, 320, 568}, {320, 568});
        const uint8_t pixels[16] = {255, 255, 255, 255, 255, 0, 0,   255,
                                    0,   255, 0,   255, 0,   0, 255, 255};
        // Both textures hold the same pixels; the tests tell them apart by address.
        texA = eng::Texture2D::createWithPixels(pixels, 2, 2, 1.0f, true);
        texB = eng::Texture2D::createWithPixels(pixels, 2, 2, 1.0f, true);
        scene = eng::Scene::create();
    }
    void TearDown() override {
        scene = nullptr;
        texA = nullptr;
        texB = nullptr;
        eng::Director::getInstance()->reset();
    }

    // One frame through the director, as the platform runs it.
    void frame() {
        // The hook is set anew on each call, and a test may call this again with the same scene
        // after changing its children. Visiting starts from the identity, so a child of an unmoved
        // scene has its position in window points.
        eng::Director::getInstance()->setDrawHook([this](eng::Scene* s) {
            s->visit(&renderer, eng::Mat4());
            renderer.render();
        });
        eng::Director::getInstance()->runWithScene(scene.get());
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    const std::vector<eng::NullBackend::DrawCall>& calls() const { return backend.getDrawCalls(); }

    eng::NullBackend backend;
    eng::Renderer renderer;
    eng::RefPtr<eng::Texture2D> texA;
    eng::RefPtr<eng::Texture2D> texB;
    eng::RefPtr<eng::Scene> scene;
};

TEST_F(SceneDrawing, SixtySpritesOfOneTextureAreOneDrawCallAlternatingSplits) {
    for (int i = 0; i < 60; ++i) {
        auto* sprite = eng::Sprite::createWithTexture(texA.get());
        sprite->setPosition(eng::Vec2(5.0f * i, 100.0f));
        scene->addChild(sprite);
    }
    frame();
    EXPECT_EQ(renderer.getDrawCallCount(), 1);
    EXPECT_EQ(renderer.getCommandCount(), 60);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].vertexCount, 240u);

    scene->removeAllChildren();
    for (int i = 0; i < 10; ++i) {
        auto* sprite = eng::Sprite::createWithTexture(i % 2 ? texB.get() : texA.get());
        scene->addChild(sprite);
    }
    // Even sprites are premultiplied and odd ones additiveAlpha, so the blend changes at each step
    // from the second sprite on. That makes five more calls after the shared one.
    for (int i = 0; i < 6; ++i) {
        auto* sprite = eng::Sprite::createWithTexture(texA.get());
        sprite->setBlendFunc(i % 2 ? BlendFunc::additiveAlpha() : BlendFunc::premultiplied());
        scene->addChild(sprite);
    }
    frame();
    // The alternating textures (and the first premultiplied sprite after them) share one call;
    // each change of blend function opens a new one.
    EXPECT_EQ(renderer.getDrawCallCount(), 6);
    ASSERT_EQ(calls().size(), 6u);
    // The ten alternating sprites and the first premultiplied one are 11 x 4 = 44 vertices.
    EXPECT_EQ(calls()[0].vertexCount, 44u);
    EXPECT_EQ(calls()[0].textures, (std::vector<const eng::Texture2D*>{texA.get(), texB.get()}));
    // Unlike additive(), additiveAlpha() reaches the backend as it is, so it cannot join a
    // premultiplied batch.
    EXPECT_EQ(calls()[1].blend, BlendFunc::additiveAlpha());
    EXPECT_EQ(calls()[2].blend, BlendFunc::premultiplied());
    EXPECT_EQ(calls()[5].blend, BlendFunc::additiveAlpha());
}

TEST_F(SceneDrawing, CascadedOpacityAndColourReachTheVertices) {
    auto* parent = eng::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor({255, 0, 255});
    auto* sprite = eng::Sprite::createWithTexture(texA.get());
    // The parent's colour multiplies this one channel by channel: red 255, green 0 x 255 / 255 =
    // 0, blue 255 x 128 / 255 = 128. Premultiplying by opacity 128 then turns the blue into 128 x
    // 128 / 255, about 64.
    sprite->setColor({255, 255, 128});
    parent->addChild(sprite);
    auto* plain = eng::Node::create();  // does not cascade
    plain->setOpacity(10);
    auto* unaffected = eng::Sprite::createWithTexture(texB.get());
    plain->addChild(unaffected);
    scene->addChild(parent);
    scene->addChild(plain);
    frame();
    ASSERT_EQ(calls().size(), 1u);
    ASSERT_EQ(calls()[0].vertices.size(), 8u);
    // Colour (255, 0, 128) at opacity 128, premultiplied.
    EXPECT_EQ(calls()[0].vertices[0].color, Color4B(128, 0, 64, 128));
    // Vertex 4 opens the second quad. The opacity of 10 stays with the plain node, as it does not
    // cascade, and its sprite is drawn at full strength.
    EXPECT_EQ(calls()[0].vertices[4].color, Color4B(255, 255, 255, 255));
}

TEST_F(SceneDrawing, SpritePlacesItsRectAndFlips) {
    // The right half of a 2 x 2 texture, at (100, 200), anchored at its centre, flipped in x.
    auto* sprite = eng::Sprite::createWithTexture(texA.get(), eng::Rect(1, 0, 1, 2));
    sprite->setPosition(eng::Vec2(100, 200));
    sprite->setFlippedX(true);
    auto* invisible = eng::Sprite::createWithTexture(texB.get());
    invisible->setVisible(false);
    scene->addChild(sprite);
    scene->addChild(invisible);
    frame();
    ASSERT_EQ(calls().size(), 1u);
    const auto& v = calls()[0].vertices;  // bl, br, tl, tr
    // The rect is 1 x 2 points and centred on (100, 200), so it spans 99.5 to 100.5 in x and 199
    // to 201 in y.
    EXPECT_FLOAT_EQ(v[0].x, 99.5f);
    EXPECT_FLOAT_EQ(v[0].y, 199.0f);
    EXPECT_FLOAT_EQ(v[3].x, 100.5f);
    EXPECT_FLOAT_EQ(v[3].y, 201.0f);
    EXPECT_FLOAT_EQ(v[0].u, 1.0f);  // flipped: the left corner shows the right edge
    // The rect begins at pixel 1 of 2, so its u range is 0.5 to 1, and the flip swaps the two
    // ends.
    EXPECT_FLOAT_EQ(v[1].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 1.0f);  // bottom of the image at the bottom
    EXPECT_FLOAT_EQ(v[2].v, 0.0f);
    EXPECT_EQ(calls()[0].blend, BlendFunc::premultiplied());
}

TEST_F(SceneDrawing, SpriteOfAMissingImageIsEmptyAndDrawsNothing) {
    ::testing::internal::CaptureStderr();
    auto* sprite = eng::Sprite::create("no-such-image.png");
    // The capture ends before the first assertion, since a failing ASSERT leaves the test at once
    // and would leave stderr captured.
    const std::string out = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_NE(out.find("no-such-image.png"), std::string::npos);
    scene->addChild(sprite);
    frame();
    EXPECT_EQ(renderer.getDrawCallCount(), 0);
    // The cache is a single shared instance, so it is emptied before other tests use it.
    eng::TextureCache::getInstance().removeAllTextures();
}

TEST_F(SceneDrawing, GradientRunsFromStartToEndAlongItsVector) {
    const Color4B top{0, 16, 38, 255};
    const Color4B bottom{20, 50, 120, 255};
    auto* gradient = eng::LayerGradient::create(top, bottom);
    EXPECT_EQ(gradient->getContentSize(), eng::Size(320, 568));
    eng::Quad q = gradient->buildQuad();
    // Without a vector of its own the gradient runs downwards: the first colour is at the top and
    // the second at the bottom.
    EXPECT_EQ(q.tl.color, top);
    EXPECT_EQ(q.tr.color, top);
    EXPECT_EQ(q.bl.color, bottom);
    EXPECT_FLOAT_EQ(q.tr.x, 320.0f);
    EXPECT_FLOAT_EQ(q.tr.y, 568.0f);

    gradient->setVector(eng::Vec2(1, 0));  // left to right
    gradient->setOpacity(51);
    q = gradient->buildQuad();
    // The left corners now take the first colour and the right ones the second. Opacity goes into
    // alpha alone, 255 x 51 / 255 = 51, and the colours are not multiplied by it.
    EXPECT_EQ(q.bl.color, Color4B(0, 16, 38, 51));
    EXPECT_EQ(q.tr.color, Color4B(20, 50, 120, 51));
    gradient->setVector(eng::Vec2(1, 1));  // diagonal: the other two corners are half way
    q = gradient->buildQuad();
    // The midpoint is taken for each channel: (0 + 20) / 2 = 10, (16 + 50) / 2 = 33 and (38 + 120)
    // / 2 = 79.
    EXPECT_EQ(q.tl.color, Color4B(10, 33, 79, 51));
    EXPECT_EQ(q.bl.color, Color4B(0, 16, 38, 51));

    scene->addChild(gradient);
    frame();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].texture, nullptr);
    EXPECT_EQ(calls()[0].blend, BlendFunc::normal());
}

TEST_F(SceneDrawing, DrawNodesShareTheDiscAndBatch) {
    auto* a = eng::DrawNode::create();
    a->drawDot(eng::Vec2(160, 284), 40, {1.0f, 1.0f, 1.0f, 1.0f});
    a->drawSegment(eng::Vec2(0, 0), eng::Vec2(100, 0), 2, {1.0f, 0.0f, 0.0f, 0.5f});
    EXPECT_EQ(a->getShapeQuadCount(), 4u);  // dot, body, two round ends
    auto* b = eng::DrawNode::create();
    b->drawDot(eng::Vec2(10, 10), 5, {0.0f, 0.0f, 1.0f, 1.0f});
    auto* glow = eng::DrawNode::create();
    glow->setBlendFunc(BlendFunc::additive());
    glow->drawDot(eng::Vec2(10, 10), 5, {1.0f, 1.0f, 1.0f, 1.0f});
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(glow);
    frame();
    // The additive glow joins the same call: added light is the premultiplied blend with no
    // coverage, so its vertices carry alpha 0.
    ASSERT_EQ(calls().size(), 1u);
    // The first node gives 4 quads and the other two 1 each, so 6 x 4 = 24 vertices. The glow was
    // added last and owns vertices 20 to 23.
    EXPECT_EQ(calls()[0].vertexCount, 24u);
    EXPECT_EQ(calls()[0].texture, eng::DrawNode::discTexture());
    EXPECT_EQ(calls()[0].blend, BlendFunc::premultiplied());
    for (std::size_t v = 20; v < 24; ++v) {
        EXPECT_EQ(calls()[0].vertices[v].color, Color4B(255, 255, 255, 0));
    }
    // The half-transparent red segment, premultiplied.
    EXPECT_EQ(calls()[0].vertices[4].color, Color4B(128, 0, 0, 128));
    // The dot's quad reaches one radius to each side of its centre: 160 - 40 = 120.
    EXPECT_FLOAT_EQ(calls()[0].vertices[0].x, 120.0f);
}

TEST_F(SceneDrawing, RenderTexturePassDrawsIntoItsPixelsAndShowsFlipped) {
    eng::Director::getInstance()->setContentScaleFactor(2.0f);
    auto* target = eng::RenderTexture::create(40, 71);
    ASSERT_NE(target, nullptr);
    // A side of zero gives no target at all, so callers have to check for null.
    EXPECT_EQ(eng::RenderTexture::create(0, 10), nullptr);
    // The size passed to create is in points, and the content scale factor of 2 doubles it to 80 x
    // 142 pixels. The factor has to be set before the target is created.
    EXPECT_EQ(target->getTexture()->getPixelWidth(), 80);
    EXPECT_EQ(target->getTexture()->getPixelHeight(), 142);
    EXPECT_TRUE(target->getSprite()->isFlippedY());
    target->setPosition(eng::Vec2(160, 284));
    scene->addChild(target);

    // This sprite is not added to the scene, so the test holds the reference that keeps it alive.
    eng::RefPtr<eng::Sprite> inside = eng::Sprite::createWithTexture(texA.get());
    inside->setPosition(eng::Vec2(20, 35.5f));
    // The pass is queued before the frame is run, so it stands ahead of the scene's own commands
    // and the texture is filled by the time its sprite is drawn.
    target->beginWithClear(&renderer, {0, 0, 0, 0});
    inside->visit(&renderer, eng::Mat4());
    target->end(&renderer);
    frame();

    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].target, target->getTexture());
    // The sprite is 2 points wide and centred on x = 20 within the target, so its left edge is at
    // 19. The target's position in the scene plays no part.
    EXPECT_FLOAT_EQ(calls()[0].vertices[0].x, 19.0f);  // the target's own points
    EXPECT_EQ(calls()[1].target, nullptr);
    EXPECT_EQ(calls()[1].texture, target->getTexture());
    EXPECT_EQ(calls()[1].blend, BlendFunc::premultiplied());
    // Centred on the node's position, 40 x 71 points.
    EXPECT_FLOAT_EQ(calls()[1].vertices[0].x, 140.0f);
    // Half the size is taken from the position: 160 - 20 = 140 in x and 284 - 35.5 = 248.5 in y.
    EXPECT_FLOAT_EQ(calls()[1].vertices[0].y, 248.5f);
    EXPECT_FLOAT_EQ(calls()[1].vertices[0].v, 0.0f);  // upside down
    EXPECT_EQ(renderer.getRenderTargetSwitchCount(), 2);
}

}  // namespace
