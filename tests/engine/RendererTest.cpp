/*
 * Queues quads, custom commands and render-target passes on a renderer whose backend keeps a
 * record of its calls, then checks that record: how quads merge into draw calls, which target and
 * clip rectangles a call gets, and whether a queue repeats the last drawn frame. Queued commands
 * reach the backend at render(), which empties the queue and starts the record afresh, so a test
 * reads the record after the render it is about. The tests share one quad, which addQuad hands
 * over by address; changing it between calls varies what is queued.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/NullBackend.h"
#include "engine/render/PaintedCells.h"

namespace {

using eng::BlendFunc;
using eng::NullBackend;
using eng::Quad;
using eng::QuadCommand;

// One point wide and high with its origin at the bottom left, so a transform's scale is the drawn
// size. The texture's v runs downwards, 1 at the bottom edge and 0 at the top.
Quad unitQuad(eng::Color4B color = {255, 255, 255, 255}) {
    Quad q;
    q.bl = {0.0f, 0.0f, color, 0.0f, 1.0f};
    q.br = {1.0f, 0.0f, color, 1.0f, 1.0f};
    q.tl = {0.0f, 1.0f, color, 0.0f, 0.0f};
    q.tr = {1.0f, 1.0f, color, 1.0f, 0.0f};
    return q;
}

class RendererTest : public ::testing::Test {
protected:
    RendererTest() : renderer(&backend) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        textureA = eng::Texture2D::createWithPixels(pixel, 1, 1, 1.0f);
        textureB = eng::Texture2D::createWithPixels(pixel, 1, 1, 1.0f);
        // The viewport in pixels comes first, then the size in points; here they are equal, so one
        // point is one pixel in the window.
        renderer.setScreen({0, 0, 320, 568}, {320.0f, 568.0f});
    }
    // This body runs before the members are destroyed, so the shared pool is emptied while the
    // backend, renderer and textures still exist, and nothing left in it carries over to the next
    // test.
    ~RendererTest() override { eng::AutoreleasePool::getInstance().clear(); }

    void addQuad(eng::Texture2D* texture, BlendFunc blend = BlendFunc::normal(),
                 const eng::GLProgram* program = nullptr, eng::Mat4 transform = {}) {
        QuadCommand command;
        // Only the address goes into the command. The renderer has copied the vertices by the time
        // addCommand returns, so a test may change the quad straight afterwards without touching
        // what is queued.
        command.quads = &quad;
        command.quadCount = 1;
        command.texture = texture;
        command.blend = blend;
        command.program = program;
        command.transform = transform;
        renderer.addCommand(command);
    }

    // Must stay declared before the renderer, which is given its address: members are built in
    // this order and destroyed in reverse, so the backend outlives its user.
    NullBackend backend;
    eng::Renderer renderer;
    eng::RefPtr<eng::Texture2D> textureA;
    eng::RefPtr<eng::Texture2D> textureB;
    Quad quad = unitQuad();
    // What the repeat cases vary.
    eng::Texture2D* frameTexture = nullptr;
    BlendFunc frameBlend = BlendFunc::normal();
    // Keeps the pass's texture alive after the lambda that creates it returns, because the queued
    // pass is given a bare pointer.
    eng::RefPtr<eng::Texture2D> passTarget;
};

TEST_F(RendererTest, SixtyQuadsOfOneTextureAreOneDrawCall) {
    for (int i = 0; i < 60; ++i) {
        addQuad(textureA.get());
    }
    renderer.render();
    EXPECT_EQ(renderer.getDrawCallCount(), 1);
    EXPECT_EQ(renderer.getCommandCount(), 60);
    ASSERT_EQ(backend.getDrawCalls().size(), 1u);
    // Four vertices a quad, 60 x 4 = 240. The command count stays at 60 however many quads are
    // merged.
    EXPECT_EQ(backend.getDrawCalls()[0].vertexCount, 240u);
    EXPECT_EQ(backend.getDrawCalls()[0].texture, textureA.get());
    EXPECT_EQ(renderer.getRenderTargetSwitchCount(), 0);
}

TEST_F(RendererTest, AlternatingTexturesShareACallBlendOrProgramChangesSplit) {
    addQuad(textureA.get());
    addQuad(textureB.get());
    addQuad(textureA.get());
    addQuad(textureA.get(), BlendFunc::additive());
    addQuad(textureA.get(), BlendFunc::additive());
    addQuad(textureA.get(), BlendFunc::additive(), eng::GLProgram::positionTextureUniformColor());
    addQuad(nullptr);
    renderer.render();
    ASSERT_EQ(renderer.getDrawCallCount(), 4);
    const auto& calls = backend.getDrawCalls();
    ASSERT_EQ(calls.size(), 4u);
    // The first three quads share a blend and a program, giving 3 x 4 = 12 vertices; the two
    // additive ones give 8; the change of program and then the untextured normal quad start a call
    // of 4 each.
    const std::vector<std::size_t> vertices = {12, 8, 4, 4};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].vertexCount, vertices[i]) << "call " << i;
    }
    const std::vector<const eng::Texture2D*> both = {textureA.get(), textureB.get()};
    EXPECT_EQ(calls[0].textures, both);
    // One slot for each quad, an index into the call's texture list, which is in order of first
    // use. The third quad finds the first texture there again and reuses slot 0.
    EXPECT_EQ(calls[0].slots, (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_EQ(calls[0].blend, BlendFunc::normal());
    // Additive light goes out as the premultiplied blend with no coverage.
    EXPECT_EQ(calls[1].blend, BlendFunc::premultiplied());
    EXPECT_EQ(calls[1].program, eng::GLProgram::positionTextureColor());
    EXPECT_EQ(calls[2].program, eng::GLProgram::positionTextureUniformColor());
    EXPECT_EQ(calls[3].texture, nullptr);
    EXPECT_EQ(calls[3].blend, BlendFunc::normal());
}

TEST_F(RendererTest, AdditiveLightBatchesWithPremultipliedQuadsAsZeroCoverage) {
    // Glowing discs under their labels, as every circle of the game is drawn.
    backend.setKeepVertices(true);
    // Ten quads of four vertices make the 40 checked below. As a change of blend splits a batch,
    // they fit one call only because additive quads are turned into premultiplied ones.
    for (int i = 0; i < 5; ++i) {
        addQuad(textureA.get(), BlendFunc::additive());
        addQuad(textureB.get(), BlendFunc::premultiplied());
    }
    renderer.render();
    ASSERT_EQ(renderer.getDrawCallCount(), 1);
    const auto& call = backend.getDrawCalls()[0];
    EXPECT_EQ(call.blend, BlendFunc::premultiplied());
    ASSERT_EQ(call.vertices.size(), 40u);
    for (std::size_t v = 0; v < call.vertices.size(); ++v) {
        // ONE, ONE_MINUS_SRC_ALPHA with a source alpha of 0 adds the colour and keeps the rest.
        const bool light = (v / 4) % 2 == 0;
        // v / 4 is the quad and its parity tells the two kinds apart: vertices 0 to 3 are a light
        // with alpha 0, 4 to 7 a label that keeps alpha 255. The colour channels must come through
        // unchanged in both.
        EXPECT_EQ(call.vertices[v].color.a, light ? 0 : quad.bl.color.a) << "vertex " << v;
        EXPECT_EQ(call.vertices[v].color.r, quad.bl.color.r) << "vertex " << v;
    }
}

TEST_F(RendererTest, ABatchTakesEightTexturesOtherProgramsOneEach) {
    constexpr int kMax = eng::DrawState::kMaxTextures;
    static_assert(kMax == 8, "every GLES 2 and WebGL 1 device has eight fragment texture units");
    const uint8_t pixel[4] = {255, 255, 255, 255};
    std::vector<eng::RefPtr<eng::Texture2D>> textures;
    // Runs to kMax inclusive, so there are nine textures, one more than a batch can hold.
    for (int i = 0; i <= kMax; ++i) {
        textures.emplace_back(eng::Texture2D::createWithPixels(pixel, 1, 1, 1.0f));
    }
    for (int round = 0; round < 2; ++round) {
        for (const auto& t : textures) {
            addQuad(t.get());
        }
    }
    renderer.render();
    // T0..T7 share the first call; T8 opens the second, which then takes T0..T6 as well; T7
    // would be a ninth texture there, so T7 and T8 make the third.
    ASSERT_EQ(backend.getDrawCalls().size(), 3u);
    EXPECT_EQ(backend.getDrawCalls()[0].textures.size(), static_cast<size_t>(kMax));
    std::vector<uint8_t> slots;
    for (int i = 0; i < kMax; ++i) {
        slots.push_back(static_cast<uint8_t>(i));
    }
    // Slots are numbered afresh in each call: T8 takes slot 0 and T0 to T6 take 1 to 7, so the
    // eight quads again count from 0 to 7.
    EXPECT_EQ(backend.getDrawCalls()[1].slots, slots);
    EXPECT_EQ(backend.getDrawCalls()[2].vertexCount, 8u);

    // With this program a call takes a single texture, so A is drawn alone and the two quads of B
    // share the second call, 2 x 4 = 8 vertices.
    const auto* program = eng::GLProgram::positionTextureUniformColor();
    addQuad(textureA.get(), BlendFunc::normal(), program);
    addQuad(textureB.get(), BlendFunc::normal(), program);
    addQuad(textureB.get(), BlendFunc::normal(), program);
    renderer.render();
    ASSERT_EQ(backend.getDrawCalls().size(), 2u);
    EXPECT_EQ(backend.getDrawCalls()[1].vertexCount, 8u);
}

TEST_F(RendererTest, QuadsAreTransformedWhenQueuedAndKeepTheirColour) {
    // Four different channel values, so that a swapped or lost channel shows in the check below.
    quad = unitQuad({10, 20, 30, 40});
    addQuad(textureA.get(), BlendFunc::normal(), nullptr,
            eng::Mat4::translation(100.0f, 50.0f) * eng::Mat4::scaling(10.0f, 20.0f));
    quad = unitQuad();  // the renderer copied the first quad already
    renderer.render();
    ASSERT_EQ(backend.getDrawCalls().size(), 1u);
    const auto& v = backend.getDrawCalls()[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Scaling applies before translation: the corner (0, 0) stays at (100, 50), and (1, 1) becomes
    // (10, 20) and then (110, 70). The other order would put that corner at (1010, 1020).
    EXPECT_FLOAT_EQ(v[0].x, 100.0f);
    EXPECT_FLOAT_EQ(v[0].y, 50.0f);
    EXPECT_FLOAT_EQ(v[3].x, 110.0f);
    EXPECT_FLOAT_EQ(v[3].y, 70.0f);
    EXPECT_EQ(v[3].color, eng::Color4B(10, 20, 30, 40));
    EXPECT_FLOAT_EQ(v[3].u, 1.0f);
    EXPECT_FLOAT_EQ(v[3].v, 0.0f);
}

TEST_F(RendererTest, CustomCommandsRunInQueueOrderWithTheirTransform) {
    std::vector<std::string> order;
    addQuad(textureA.get());
    eng::CustomCommand custom;
    custom.transform = eng::Mat4::translation(7.0f, 8.0f);
    // Runs inside render(), not when the command is queued, so the locals it captures by reference
    // must live until render() returns.
    custom.func = [&](eng::Renderer& r, const eng::Mat4& transform) {
        // The quad queued before the command is on screen already.
        order.push_back("custom after " + std::to_string(backend.getDrawCalls().size()));
        EXPECT_EQ(transform, eng::Mat4::translation(7.0f, 8.0f));
        // All-zero vertices will do, since the checks look only at the call's state: primitive,
        // blend, colour and matrix.
        const eng::Vertex strip[4] = {};
        r.drawTriangleStrip(eng::GLProgram::positionTextureUniformColor(), textureB.get(),
                            BlendFunc::additive(), {1.0f, 1.0f, 1.0f, 0.5f}, transform, strip, 4);
    };
    renderer.addCommand(custom);
    addQuad(textureA.get());
    renderer.render();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "custom after 1");
    // The quad after the command is not merged with the one before it.
    EXPECT_EQ(renderer.getDrawCallCount(), 3);
    const auto& calls = backend.getDrawCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].primitive, NullBackend::Primitive::TriangleStrip);
    // A strip drawn directly keeps its additive blend; the rewriting to premultiplied with alpha 0
    // that queued quads get is not applied here.
    EXPECT_EQ(calls[1].blend, BlendFunc::additive());
    EXPECT_FLOAT_EQ(calls[1].color.a, 0.5f);
    // The strip's vertices are passed on untransformed, so the command's transform has to be part
    // of the matrix. Queued quads have theirs worked into the vertices instead.
    EXPECT_EQ(calls[1].mvp, renderer.getProjection() * eng::Mat4::translation(7.0f, 8.0f));
}

TEST_F(RendererTest, RenderTargetPassesSendTheirDrawsToTheTexture) {
    // The size is in pixels and the last argument is pixels per point, so 80 x 142 at factor 2
    // covers 40 x 71 points.
    eng::RefPtr<eng::Texture2D> target = eng::Texture2D::createRenderTarget(80, 142, 2.0f);
    addQuad(textureA.get());
    const eng::Color4F clear{0.0f, 0.0f, 0.0f, 0.0f};
    renderer.beginRenderTarget(target.get(), &clear);
    addQuad(textureA.get());  // same texture, but another target: a new draw call
    renderer.endRenderTarget();
    addQuad(textureA.get());
    renderer.render();

    EXPECT_EQ(renderer.getDrawCallCount(), 3);
    // Counts going into the target and coming back. The backend's own list below has three
    // entries, because it also holds the window being set at the start of the frame.
    EXPECT_EQ(renderer.getRenderTargetSwitchCount(), 2);
    // Beginning and ending a pass count as commands too: three quads and two pass commands.
    EXPECT_EQ(renderer.getCommandCount(), 5);
    const auto& calls = backend.getDrawCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].target, nullptr);
    EXPECT_EQ(calls[1].target, target.get());
    EXPECT_EQ(calls[2].target, nullptr);
    // Points of the target run over its content size (40 x 71 at factor 2).
    EXPECT_EQ(calls[1].mvp, eng::Mat4::orthographic(0.0f, 40.0f, 0.0f, 71.0f, -1024.0f, 1024.0f));

    const auto& switches = backend.getTargetSwitches();
    ASSERT_EQ(switches.size(), 3u);  // the window, the target, the window again
    // The viewport is in the target's pixels, whereas its projection above spans points.
    EXPECT_EQ(switches[1].viewport, (eng::Viewport{0, 0, 80, 142}));
    EXPECT_EQ(switches[2].viewport, (eng::Viewport{0, 0, 320, 568}));
    ASSERT_EQ(backend.getClears().size(), 2u);
    // Entry 0 is the window's own clear at the start of the frame, so the pass's clear comes
    // second.
    EXPECT_EQ(backend.getClears()[1].target, target.get());
    EXPECT_FLOAT_EQ(backend.getClears()[1].color.a, 0.0f);
}

// A target painted at two far corners (one an L of three cells, whose rows' runs differ), drawn
// over the whole window: alone in its batch, or sharing it with another texture.
TEST_F(RendererTest, ATargetPaintedInFarApartPlacesIsDrawnOnlyOverWhatWasPainted) {
    // As large as the window, so its pixels land where they are in it.
    eng::RefPtr<eng::Texture2D> target = eng::Texture2D::createRenderTarget(320, 568, 1.0f);
    const float cell = eng::PaintedCells::kCellPixels;
    const eng::Vec2 spots[4] = {
        {4.0f, 6.0f}, {4.0f, cell + 8.0f}, {cell + 8.0f, cell + 8.0f}, {300.0f, 550.0f}};
    // Target points, 5 x 5 each.
    quad.bl.v = quad.br.v = 0.0f;  // the target upright
    // With v growing upwards, and the quad later scaled to the whole window, a point painted at
    // (x, y) in the target lands at (x, y) in the window. Clip rectangles can therefore be
    // compared directly with the spots.
    quad.tl.v = quad.tr.v = 1.0f;
    for (const bool shared : {false, true}) {
        const eng::Color4F blank{0.0f, 0.0f, 0.0f, 0.0f};
        renderer.beginRenderTarget(target.get(), &blank);
        for (const eng::Vec2& spot : spots) {
            addQuad(textureA.get(), BlendFunc::normal(), nullptr,
                    eng::Mat4::translation(spot.x, spot.y) * eng::Mat4::scaling(5.0f, 5.0f));
        }
        renderer.endRenderTarget();
        addQuad(target.get(), BlendFunc::normal(), nullptr, eng::Mat4::scaling(320.0f, 568.0f));
        if (shared) {
            addQuad(textureB.get());
        }
        renderer.render();

        // The pass into the target is recorded first, so the last call is the one that draws the
        // target over the window.
        const NullBackend::DrawCall& call = backend.getDrawCalls().back();
        ASSERT_EQ(call.target, nullptr);
        ASSERT_EQ(call.textures.size(), shared ? 2u : 1u);
        // Slot 0 is the target, the first texture queued for the window. Clips are kept for each
        // slot because textures sharing a batch may need different ones.
        const std::vector<eng::Viewport>& clips = call.slotClips[0];
        if (!shared) {
            EXPECT_EQ(call.clips, clips);
        } else {
            EXPECT_TRUE(call.slotClips[1].empty()) << "a plain texture changes all it covers";
        }
        ASSERT_GE(clips.size(), 2u) << (shared ? "shared" : "alone");
        int area = 0;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            area += clips[i].width * clips[i].height;
            for (std::size_t j = 0; j < i; ++j) {
                // Two rectangles are apart when one ends at or before the other's start on either
                // axis, so touching edges are allowed. An overlap would blend the same pixels
                // twice.
                const bool apart = clips[i].x >= clips[j].x + clips[j].width ||
                                   clips[j].x >= clips[i].x + clips[i].width ||
                                   clips[i].y >= clips[j].y + clips[j].height ||
                                   clips[j].y >= clips[i].y + clips[i].height;
                EXPECT_TRUE(apart) << "no pixel is drawn twice";
            }
        }
        // The window has 320 x 568 = 181760 pixels, so the clips must cover fewer than 22720. A
        // single box round all the spots would be far larger.
        EXPECT_LT(area, 320 * 568 / 8);
        // Each spot lies within one rectangle.
        for (const eng::Vec2& spot : spots) {
            // The whole 5 x 5 spot must be inside one rectangle: for the spot at (4, 6) that means
            // reaching from 4 to 9 across and from 6 to 11 up.
            const auto holds = [&spot](const eng::Viewport& c) {
                return c.x <= spot.x && c.y <= spot.y && c.x + c.width >= spot.x + 5 &&
                       c.y + c.height >= spot.y + 5;
            };
            EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), holds));
        }
    }
}

TEST_F(RendererTest, UnbalancedPassesAreRepairedNotFatal) {
    eng::RefPtr<eng::Texture2D> target = eng::Texture2D::createRenderTarget(16, 16, 1.0f);
    // The misuse below may write to the log. The previous setting is kept and put back after the
    // render, so that other tests log as before.
    const bool muted = eng::setLogMuted(true);
    renderer.endRenderTarget();                           // nothing open: ignored
    renderer.beginRenderTarget(textureA.get(), nullptr);  // not a target: drawn around it
    addQuad(textureA.get());
    renderer.endRenderTarget();
    renderer.beginRenderTarget(target.get(), nullptr);  // never ended: closed by render()
    addQuad(textureA.get());
    renderer.render();
    eng::setLogMuted(muted);
    const auto& calls = backend.getDrawCalls();
    ASSERT_EQ(calls.size(), 2u);
    // The quad queued inside the refused pass is not lost; it goes to the window.
    EXPECT_EQ(calls[0].target, nullptr);
    EXPECT_EQ(calls[1].target, target.get());
    // Closing the forgotten pass must also bring back the window, or later drawing would still go
    // to the texture.
    EXPECT_EQ(backend.getTargetSwitches().back().target, nullptr);

    // The queue is empty afterwards, and the next frame starts clean.
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
    // Rendering an empty queue still starts the counters and the record afresh, so nothing of the
    // broken frame is left in them.
    renderer.render();
    EXPECT_EQ(renderer.getDrawCallCount(), 0);
    EXPECT_TRUE(backend.getDrawCalls().empty());
}

TEST(BlendFunc, FactorsFromTheirGLNumbers) {
    using eng::BlendFactor;
    const std::pair<int, BlendFactor> cases[] = {
        {0, BlendFactor::Zero},
        {1, BlendFactor::One},
        {770, BlendFactor::SrcAlpha},
        {771, BlendFactor::OneMinusSrcAlpha},
        {772, BlendFactor::DstAlpha},
        {774, BlendFactor::DstColor},
        {775, BlendFactor::OneMinusDstColor},
        {768, BlendFactor::SrcColor},
    };
    for (const auto& [gl, factor] : cases) {
        EXPECT_EQ(BlendFunc::factorFromGL(gl, BlendFactor::Zero), factor) << gl;
    }
    // A number that stands for no factor yields the caller's fallback, here One, where the loop
    // above passes Zero.
    EXPECT_EQ(BlendFunc::factorFromGL(12345, BlendFactor::One), BlendFactor::One);
}

}  // namespace

namespace {

// Whether a frame repeats the last one drawn: the window then keeps showing i
TEST_F(RendererTest, AFrameRepeatsOnlyWhenItsQueueIsTheLastFramesExactly) {
    // One difference between two otherwise equal frames. The change runs after the first frame is
    // rendered and before the second is queued, so commands it adds come ahead of the second
    // frame's quads.
    struct Case {
        const char* name;
        std::function<void()> change;  // how the second frame differs, or nothing
        bool repeats;
    };
    const Case cases[] = {
        {"the same quads", [] {}, true},
        {"a quad moved", [this] { quad.tr.x += 0.5f; }, false},
        {"a colour changed", [this] { quad.bl.color.a = 128; }, false},
        {"another texture", [this] { frameTexture = textureB.get(); }, false},
        {"another blend", [this] { frameBlend = BlendFunc::additiveAlpha(); }, false},
        {"the screen resized",
         [this] {
             // Only the pixel viewport doubles while the size in points stays, so the quads are
             // identical and the screen alone makes the frame a new one.
             renderer.setScreen({0, 0, 640, 1136}, {320.0f, 568.0f});
         },
         false},
        {"a custom command",
         [this] {
             eng::CustomCommand custom;
             // Even a function that draws nothing makes the frame count as new.
             custom.func = [](eng::Renderer&, const eng::Mat4&) {};
             renderer.addCommand(custom);
         },
         false},
        {"a render-target pass",
         [this] {
             passTarget = eng::Texture2D::createRenderTarget(8, 8, 1.0f);
             renderer.beginRenderTarget(passTarget.get(), nullptr);
             renderer.endRenderTarget();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case changed, the screen included, so that each case starts
        // from the same first frame.
        quad = unitQuad();
        frameTexture = textureA.get();
        frameBlend = BlendFunc::normal();
        renderer.setScreen({0, 0, 320, 568}, {320.0f, 568.0f});
        addQuad(frameTexture, frameBlend);
        addQuad(textureB.get());
        renderer.render();

        c.change();
        addQuad(frameTexture, frameBlend);
        addQuad(textureB.get());
        // Has to be asked while the second frame is still queued, since discard() empties the
        // queue.
        EXPECT_EQ(renderer.queueRepeatsLastFrame(), c.repeats);
        renderer.discard();
        EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
        // Discarding draws nothing and leaves the last drawn frame the one to compare with.
        addQuad(textureA.get());
        addQuad(textureB.get());
        quad = unitQuad();
        renderer.discard();
    }
}

TEST_F(RendererTest, ARepeatIsToldAgainstTheLastFrameDrawnNotTheLastDiscarded) {
    addQuad(textureA.get());
    renderer.render();
    const std::size_t drawn = backend.getDrawCalls().size();
    // The drawn frame has this corner at x = 1 and the discarded one at 2. Going back to 1 must
    // count as a repeat, which it would not if discard() had replaced the frame compared with.
    quad.tr.x += 1.0f;
    addQuad(textureA.get());
    EXPECT_FALSE(renderer.queueRepeatsLastFrame());
    renderer.discard();
    EXPECT_EQ(backend.getDrawCalls().size(), drawn) << "a discarded frame draws nothing";
    quad = unitQuad();
    addQuad(textureA.get());
    EXPECT_TRUE(renderer.queueRepeatsLastFrame());
}

// Frames nobody looks at still run their render-target passes (a blur's feedback needs them),
// and are counted as if drawn.
TEST_F(RendererTest, WithoutScreenOutputOnlyRenderTargetPassesReachTheBackend) {
    eng::RefPtr<eng::Texture2D> pass = eng::Texture2D::createRenderTarget(8, 8, 1.0f);
    const eng::Color4F clearColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Two window quads with a pass between them give three draw calls, only the middle one into
    // the texture. Using textureB there lets the checks tell it from the others.
    auto queueFrame = [&] {
        addQuad(textureA.get());
        renderer.beginRenderTarget(pass.get(), &clearColor);
        addQuad(textureB.get());
        renderer.endRenderTarget();
        addQuad(textureA.get(), BlendFunc::additiveAlpha());
    };
    queueFrame();
    renderer.render();
    const int drawCalls = renderer.getDrawCallCount();
    ASSERT_EQ(backend.getDrawCalls().size(), 3u);

    renderer.setScreenOutput(false);
    queueFrame();
    renderer.render();
    // The count is still three though the backend receives one call, so this counter does not tell
    // how much was really drawn while screen output is off.
    EXPECT_EQ(renderer.getDrawCallCount(), drawCalls);
    ASSERT_EQ(backend.getDrawCalls().size(), 1u);
    EXPECT_EQ(backend.getDrawCalls()[0].target, pass.get());
    EXPECT_EQ(backend.getDrawCalls()[0].texture, textureB.get());
    ASSERT_EQ(backend.getClears().size(), 1u) << "the window is not cleared";
    EXPECT_EQ(backend.getClears()[0].target, pass.get());

    // Such a frame is no picture to compare the next one with.
    renderer.setScreenOutput(true);
    addQuad(textureA.get());
    EXPECT_FALSE(renderer.queueRepeatsLastFrame());
}

}  // namespace
