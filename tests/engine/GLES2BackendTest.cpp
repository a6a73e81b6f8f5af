/*
 * Draws small scenes through the fixture's renderer into an offscreen GL target and checks the
 * pixels that come back. Each test queues quads or a custom command, calls render, and only then
 * reads draw-call counts and colours, since queued work reaches the pixels through render.
 * Positions are in a 320 x 568 space with y growing upwards. Most colour checks allow a few steps
 * of slack for rounding and filtering, so they pin down blending, interpolation and texture choice
 * rather than exact bytes.
 */
#include "engine/render/GLES2Backend.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/render/GLProgram.h"
#include "tests/engine/OffscreenGL.h"

namespace {

using eng::BlendFunc;

// A white disc with a soft rim on transparent black.
eng::Texture2D* makeDisc(int size) {
    // Every pixel is white and only the alpha forms the disc, so the transparent surround has no
    // dark colour to bleed into the rim when the texture is filtered.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(size * size * 4));
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Alpha falls from 1 to 0 over the last pixel of the radius. For size 64, r is 32;
            // pixel (0, 32) has its centre about 31.504 from the middle, which gives 0.496 and a
            // stored alpha of 126.
            const float a = std::fmax(0.0f, std::fmin(1.0f, r - d));
            uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f);
        }
    }
    return eng::Texture2D::createWithPixels(rgba.data(), size, size, 1.0f);
}

// Both corners of an edge share a colour, so colours vary only vertically. v is 0 at the top edge
// and 1 at the bottom, which shows an image's first row uppermost.
eng::Quad rect(float x, float y, float w, float h, eng::Color4B bottom, eng::Color4B top) {
    eng::Quad q;
    q.bl = {x, y, bottom, 0.0f, 1.0f};
    q.br = {x + w, y, bottom, 1.0f, 1.0f};
    q.tl = {x, y + h, top, 0.0f, 0.0f};
    q.tr = {x + w, y + h, top, 1.0f, 0.0f};
    return q;
}

// Callers pass temporary quads that end with the call, so the tests depend on addCommand being
// finished with the pointer by the time it returns.
void queue(eng::Renderer& renderer, const eng::Quad& quad, eng::Texture2D* texture,
           BlendFunc blend) {
    eng::QuadCommand command;
    command.quads = &quad;
    command.quadCount = 1;
    command.texture = texture;
    command.blend = blend;
    renderer.addCommand(command);
}

using GLES2Backend = OffscreenGL;

TEST_F(GLES2Backend, AdditiveDiscLightsTheCentreAndLeavesCornersDark) {
    eng::RefPtr<eng::Texture2D> disc = makeDisc(64);
    const eng::Color4B white{255, 255, 255, 255};
    // Two overlapping half-bright discs add up to full white where they overlap.
    const eng::Color4B half{128, 128, 128, 255};
    queue(*renderer, rect(120, 244, 80, 80, half, half), disc.get(), BlendFunc::additive());
    queue(*renderer, rect(120, 244, 80, 80, half, half), disc.get(), BlendFunc::additive());
    queue(*renderer, rect(0, 0, 20, 20, white, white), disc.get(), BlendFunc::normal());
    renderer->render();
    // The two additive discs share texture and blend and go out together; the normal blend of the
    // third quad needs a second call.
    EXPECT_EQ(renderer->getDrawCallCount(), 2);
    EXPECT_TRUE(backend->isHealthy());

    // The centre of both large discs: 128 + 128 saturates at 255.
    const auto centre = at(160, 284);
    EXPECT_GE(centre[0], 250);
    EXPECT_GE(centre[2], 250);
    const auto corner = pixel(kWidth - 3, 2);
    EXPECT_LE(corner[0], 5);
    EXPECT_LE(corner[1], 5);
    // The small disc at the lower left is white at its middle, black at its square's corner.
    EXPECT_GE(at(10, 10)[1], 250);
    // This point lies about 43 texels from the centre of a disc of radius 32, so its alpha is 0
    // although the quad covers it.
    EXPECT_LE(at(0.5f, 0.5f)[1], 40);
}

TEST_F(GLES2Backend, VertexColoursInterpolateAcrossTheQuad) {
    queue(*renderer, rect(0, 0, 320, 568, {20, 50, 120, 255}, {0, 16, 38, 255}), nullptr,
          BlendFunc::normal());
    renderer->render();
    const auto top = at(160, 566);
    const auto bottom = at(160, 1);
    const auto middle = at(160, 284);
    EXPECT_NEAR(top[2], 38, 3);
    EXPECT_NEAR(bottom[2], 120, 3);
    // Halfway up, blue is the mean of the two ends: (120 + 38) / 2 = 79.
    EXPECT_NEAR(middle[2], 79, 3);
    EXPECT_NEAR(bottom[1], 50, 3);
}

// Quads without a texture take a program without one; each pixel must stay within a step of the
// same quads drawn over a white texel, opaque, blended and added over a picture.
TEST_F(GLES2Backend, UntexturedQuadsDrawAsOverAWhiteTexel) {
    const uint8_t whiteTexel[4] = {255, 255, 255, 255};
    eng::RefPtr<eng::Texture2D> white =
        eng::Texture2D::createWithPixels(whiteTexel, 1, 1, 1.0f, true);
    eng::RefPtr<eng::Texture2D> disc = makeDisc(64);
    // The disc keeps its own texture in both runs, so only the plain quads change program. The
    // first quad is opaque and covers the full area, hiding the previous run. No other quad
    // reaches above y = 520, which leaves the gradient unblended where its top red of 200 is
    // checked at the end.
    const auto draw = [&](eng::Texture2D* plain) {
        queue(*renderer, rect(0, 0, 320, 568, {20, 50, 120, 255}, {200, 16, 38, 255}), plain,
              BlendFunc::opaque());
        queue(*renderer, rect(40, 40, 200, 300, {255, 255, 255, 255}, {255, 255, 255, 255}),
              disc.get(), BlendFunc::normal());
        queue(*renderer, rect(10, 100, 300, 200, {90, 200, 10, 120}, {250, 30, 160, 40}), plain,
              BlendFunc::normal());
        queue(*renderer, rect(60, 20, 120, 500, {40, 90, 200, 255}, {0, 10, 60, 90}), plain,
              BlendFunc::additive());
        renderer->render();
        return backend->readPixels(0, 0, kWidth, kHeight);
    };
    const std::vector<uint8_t> untextured = draw(nullptr);
    const std::vector<uint8_t> overWhite = draw(white.get());
    ASSERT_EQ(untextured.size(), overWhite.size());
    int worst = 0;
    std::size_t firstOff = 0;
    for (std::size_t i = 0; i < untextured.size(); ++i) {
        const int d = std::abs(untextured[i] - overWhite[i]);
        // The strict comparison makes firstOff the first byte with the largest difference, not the
        // first byte that differs at all.
        if (d > worst) {
            worst = d;
            firstOff = i;
        }
    }
    EXPECT_LE(worst, 1) << "byte " << firstOff << " of the window";
    // Both drew something: the gradient is not the clear colour.
    EXPECT_NEAR(at(160, 566)[0], 200, 3);
    EXPECT_TRUE(backend->isHealthy());
}

// GL keeps a framebuffer's lowest row at v = 0, while rect puts v = 0 at the top edge, so drawing
// a target like an ordinary image flips it.
TEST_F(GLES2Backend, RenderTargetHoldsItsImageUpsideDown) {
    eng::RefPtr<eng::Texture2D> target = eng::Texture2D::createRenderTarget(64, 64, 1.0f);
    const eng::Color4F clear{0.0f, 0.0f, 0.0f, 0.0f};
    renderer->beginRenderTarget(target.get(), &clear);
    // Red in the target's lower half only.
    queue(*renderer, rect(0, 0, 64, 32, {255, 0, 0, 255}, {255, 0, 0, 255}), nullptr,
          BlendFunc::normal());
    renderer->endRenderTarget();
    // Shown with v = 0 at the top as an image: the red lands in the upper half.
    queue(*renderer, rect(100, 100, 64, 64, {255, 255, 255, 255}, {255, 255, 255, 255}),
          target.get(), BlendFunc::premultiplied());
    renderer->render();
    // One switch into the target and one back to the window.
    EXPECT_EQ(renderer->getRenderTargetSwitchCount(), 2);
    // The shown quad spans y 100 to 164 with its middle at 132, so 150 samples the red half and
    // 110 the cleared half.
    EXPECT_GE(at(132, 150)[0], 250);
    EXPECT_LE(at(132, 110)[0], 5);
    EXPECT_LE(at(50, 50)[0], 5);
}

TEST_F(GLES2Backend, OneCallSamplesEachQuadsOwnTexture) {
    const uint8_t red[4] = {255, 0, 0, 255};
    const uint8_t green[4] = {0, 255, 0, 255};
    const uint8_t blue[4] = {0, 0, 255, 255};
    eng::RefPtr<eng::Texture2D> r = eng::Texture2D::createWithPixels(red, 1, 1, 1.0f, true);
    eng::RefPtr<eng::Texture2D> g = eng::Texture2D::createWithPixels(green, 1, 1, 1.0f, true);
    eng::RefPtr<eng::Texture2D> b = eng::Texture2D::createWithPixels(blue, 1, 1, 1.0f, true);
    const eng::Color4B white{255, 255, 255, 255};
    // Red comes back after green and the last quad has no texture, so a single call passes only if
    // each quad carries its own texture choice; the untextured one shows its white vertex colour.
    eng::Texture2D* order[] = {r.get(), g.get(), r.get(), b.get(), nullptr};
    for (int i = 0; i < 5; ++i) {
        queue(*renderer, rect(20.0f + 50.0f * i, 100, 40, 40, white, white), order[i],
              BlendFunc::premultiplied());
    }
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1);
    EXPECT_TRUE(backend->isHealthy());
    const std::array<int, 3> expected[] = {
        {255, 0, 0}, {0, 255, 0}, {255, 0, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int i = 0; i < 5; ++i) {
        // Quad i starts at 20 + 50i and is 40 wide, so this is its centre: quad 3 spans 170 to 210
        // and is read at 190.
        const auto p = at(40.0f + 50.0f * i, 120);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(p[c], expected[i][c], 2) << "quad " << i << " channel " << c;
        }
    }
}

TEST_F(GLES2Backend, CustomCommandDrawsAStripWithAUniformColour) {
    eng::CustomCommand custom;
    custom.transform = eng::Mat4::translation(100.0f, 100.0f);
    // The strip is given in local coordinates and moved by the command's transform, so it covers
    // 100 to 150 on both axes; (125, 125) is inside and (90, 125) is left of it. The vertex
    // colours stay at their defaults because the green comes from the uniform.
    custom.func = [](eng::Renderer& r, const eng::Mat4& transform) {
        const eng::Vertex strip[4] = {
            {0, 0, {}, 0, 0}, {50, 0, {}, 0, 0}, {0, 50, {}, 0, 0}, {50, 50, {}, 0, 0}};
        r.drawTriangleStrip(eng::GLProgram::positionUniformColor(), nullptr, BlendFunc::additive(),
                            {0.0f, 1.0f, 0.0f, 1.0f}, transform, strip, 4);
    };
    renderer->addCommand(custom);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1);
    const auto inside = at(125, 125);
    EXPECT_LE(inside[0], 5);
    EXPECT_GE(inside[1], 250);
    EXPECT_LE(at(90, 125)[1], 5);
    EXPECT_TRUE(backend->isHealthy());
}

}  // namespace
