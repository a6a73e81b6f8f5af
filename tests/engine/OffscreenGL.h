#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Rand48.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Quad.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

// A real GLES 2 context with no display (SDL's offscreen driver) for pixel checks. Failing to get
// one fails the test: the machines this runs on have it.
class OffscreenGL : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 568;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<eng::DesktopWindow>();
        eng::DesktopWindow::Options options;
        options.designSize = eng::Size(kWidth, kHeight);
        options.windowSize = eng::Size(kWidth, kHeight);
        options.vsync = false;
        ASSERT_TRUE(window->open(options)) << "no offscreen GLES 2 context";
        backend = std::make_unique<eng::GLES2Backend>();
        renderer = std::make_unique<eng::Renderer>(backend.get());
        renderer->setScreen(window->getGLView().getViewport(), window->getGLView().getDesignSize());
    }

    void TearDown() override {
        renderer.reset();
        backend.reset();
        window.reset();
        eng::AutoreleasePool::getInstance().clear();
    }

    // RGBA of one window pixel, counted from the top left like the PNG.
    std::array<int, 4> pixel(int x, int y) const {
        const auto p = backend->readPixels(x, kHeight - 1 - y, 1, 1);
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel under a design point (scale 1 here).
    std::array<int, 4> at(float x, float y) const {
        return pixel(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
    }

    std::unique_ptr<eng::DesktopWindow> window;
    std::unique_ptr<eng::GLES2Backend> backend;
    std::unique_ptr<eng::Renderer> renderer;
};

// Bytes that differ between two pictures of the same size.
inline std::size_t differingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        differing += a[i] != b[i] ? 1 : 0;
    }
    return differing;
}

// An upright quad from (x0, y0) to (x1, y1) showing all of a texture; `flipped` for a render
// target, which holds its image upside down.
inline eng::Quad quadOver(float x0, float y0, float x1, float y1, bool flipped = false) {
    const eng::Color4B white{255, 255, 255, 255};
    const float top = flipped ? 1.0f : 0.0f;
    const float bottom = flipped ? 0.0f : 1.0f;
    eng::Quad q;
    q.bl = {x0, y0, white, 0.0f, bottom};
    q.br = {x1, y0, white, 1.0f, bottom};
    q.tl = {x0, y1, white, 0.0f, top};
    q.tr = {x1, y1, white, 1.0f, top};
    return q;
}

// A texture of random pixels: every texel differs from its neighbours, so any pixel drawn off by a
// step shows. Opaque, or premultiplied with random coverage.
inline eng::Texture2D* noiseTexture(int width, int height, long seed, bool opaque) {
    eng::Rand48 random(seed);
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint8_t>(random.next() % 256);
        if (opaque && i % 4 == 3) {
            pixels[i] = 255;
        }
    }
    return eng::Texture2D::createWithPixels(pixels.data(), width, height, 1.0f, !opaque);
}

// Queues one textured quad, as a sprite would.
inline void addQuad(eng::Renderer& renderer, const eng::Quad* quad, eng::Texture2D* texture,
                    const eng::BlendFunc& blend) {
    eng::QuadCommand command;
    command.quads = quad;
    command.quadCount = 1;
    command.texture = texture;
    command.blend = blend;
    command.program = eng::GLProgram::positionTextureColor();
    renderer.addCommand(command);
}
