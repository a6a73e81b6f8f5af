#include <gtest/gtest.h>

#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/OffscreenGL.h"

namespace {

using eng::BlendFunc;
using eng::Quad;

// A still scene under a dialog: a noisy background and translucent layers over all of it, the
// same every frame, then a small spot that moves. Once the still part has repeated, frames draw a
// copy of it instead; the window must show exactly what drawing everything shows.
class ScreenCopyGL : public OffscreenGL {
protected:
    void SetUp() override {
        OffscreenGL::SetUp();
        background = noiseTexture(16, 16, 1, true);
        veil = noiseTexture(8, 8, 2, false);
        spot = noiseTexture(4, 4, 3, false);
    }

    // Frame `n` on renderer `r` into `viewport`; the window's pixels.
    std::vector<uint8_t> frame(eng::Renderer& r, const eng::Viewport& viewport, int n) {
        r.setScreen(viewport, eng::Size(kWidth, kHeight));
        const Quad whole = quadOver(0.0f, 0.0f, kWidth, kHeight);
        const Quad stretched = quadOver(-7.5f, 3.25f, kWidth + 11.0f, kHeight - 2.5f);
        addQuad(r, &whole, background.get(), BlendFunc::normal());
        addQuad(r, &stretched, veil.get(), BlendFunc::premultiplied());
        addQuad(r, &whole, veil.get(), BlendFunc::additive());
        addQuad(r, &stretched, background.get(), BlendFunc::normal());
        const float x = 20.0f + 13.7f * static_cast<float>(n);
        const Quad moving = quadOver(x, 100.0f, x + 41.3f, 160.5f);
        addQuad(r, &moving, spot.get(), BlendFunc::additiveAlpha());
        r.render();
        return backend->readPixels(0, 0, kWidth, kHeight);
    }

    // The same frame from a renderer with no frame before it, so no copy.
    std::vector<uint8_t> reference(const eng::Viewport& viewport, int n) {
        eng::Renderer fresh(backend.get());
        return frame(fresh, viewport, n);
    }

    eng::RefPtr<eng::Texture2D> background;
    eng::RefPtr<eng::Texture2D> veil;
    eng::RefPtr<eng::Texture2D> spot;
};

TEST_F(ScreenCopyGL, FramesDrawnOverACopyOfTheirStillPartShowTheSamePixels) {
    // The whole window, and a design area with bars at an uneven scale.
    const eng::Viewport viewports[] = {{0, 0, kWidth, kHeight}, {7, 12, 301, 535}};
    for (const eng::Viewport& viewport : viewports) {
        SCOPED_TRACE(viewport.x);
        eng::Renderer r(backend.get());
        int callsDrawingAll = 0;
        for (int n = 0; n < 5; ++n) {
            const std::vector<uint8_t> expected = reference(viewport, n);
            const std::vector<uint8_t> drawn = frame(r, viewport, n);
            ASSERT_EQ(drawn.size(), expected.size());
            EXPECT_TRUE(drawn == expected) << "frame " << n;
            if (n == 0) {
                callsDrawingAll = r.getDrawCallCount();
            }
            if (n >= 2) {
                // The copy and the spot: the still part is not drawn again.
                EXPECT_EQ(r.getDrawCallCount(), 2) << "frame " << n;
                EXPECT_LT(r.getDrawCallCount(), callsDrawingAll);
            }
        }
        // The spot moves: the comparison is not between still pictures.
        EXPECT_NE(reference(viewport, 0), reference(viewport, 1));
    }
}

TEST_F(ScreenCopyGL, AChangeInTheStillPartIsDrawnNotCovered) {
    const eng::Viewport viewport{0, 0, kWidth, kHeight};
    eng::Renderer r(backend.get());
    for (int n = 0; n < 3; ++n) {
        frame(r, viewport, n);
    }
    ASSERT_EQ(r.getDrawCallCount(), 2);

    // New pixels in a texture of the still part.
    background = noiseTexture(16, 16, 4, true);
    EXPECT_TRUE(frame(r, viewport, 3) == reference(viewport, 3));
    EXPECT_GT(r.getDrawCallCount(), 2);
    EXPECT_TRUE(frame(r, viewport, 4) == reference(viewport, 4));

    // Another place on the screen.
    const eng::Viewport moved{3, 5, 310, 551};
    EXPECT_TRUE(frame(r, moved, 5) == reference(moved, 5));
    EXPECT_GT(r.getDrawCallCount(), 2);

    // A frame drawn with no screen output leaves nothing to compare the next one with.
    r.setScreenOutput(false);
    frame(r, moved, 6);
    r.setScreenOutput(true);
    EXPECT_TRUE(frame(r, moved, 7) == reference(moved, 7));
    EXPECT_GT(r.getDrawCallCount(), 2);
}

}  // namespace
