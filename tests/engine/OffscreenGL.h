#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/Renderer.h"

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
