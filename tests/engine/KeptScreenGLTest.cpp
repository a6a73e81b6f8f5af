#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/OffscreenGL.h"
#include "tests/support/GeneralRasterPath.h"

namespace {

using eng::BlendFunc;
using eng::Quad;

constexpr int kFrames = 12;

// A window that keeps its pixels: each frame redraws only where its commands differ from the
// last frame's. Every frame must show exactly what drawing all of it shows, however the
// commands change: quads moving, a command growing and shrinking, one appearing between others,
// a texture's pixels changing, a batch gaining a texture, a render target drawn over the window.
// The rasteriser is held to its general path (see GeneralRasterPath.h).
class KeptScreenGL : public OffscreenGL {
protected:
    void SetUp() override {
        ::setenv(kGeneralRasterPathName, kGeneralRasterPathValue, 1);
        OffscreenGL::SetUp();
        ::unsetenv(kGeneralRasterPathName);
        background = noiseTexture(16, 16, 1, true);
        spot = noiseTexture(4, 4, 2, false);
        star = noiseTexture(3, 3, 3, false);
        other = noiseTexture(5, 5, 4, false);
        changing = noiseTexture(6, 6, 5, false);
        target = eng::Texture2D::createRenderTarget(64, 64, 1.0f);
    }

    // Frame `n`: the commands, rendered; the window's pixels.
    std::vector<uint8_t> frame(eng::Renderer& r, const eng::Viewport& viewport, int n) {
        r.setScreen(viewport, eng::Size(kWidth, kHeight));
        const Quad whole = quadOver(0.0f, 0.0f, kWidth, kHeight);
        if (base == Base::Picture) {
            addQuad(r, &whole, background.get(), BlendFunc::normal());
        } else {
            // Opaque colours: over the viewport no clear shows; over part of it, the clear
            // shows below it, where the spot glides.
            Quad fill = base == Base::Fill ? whole : quadOver(0.0f, 170.0f, kWidth, kHeight);
            fill.bl.color = fill.br.color = eng::Color4B{20, 50, 120, 255};
            fill.tl.color = fill.tr.color = eng::Color4B{200, 16, 38, 255};
            addQuad(r, &fill, nullptr, BlendFunc::normal());
        }
        // A spot gliding across, a fraction of a pixel at a time.
        const float x = 20.0f + 9.37f * static_cast<float>(n);
        const Quad moving = quadOver(x, 100.0f, x + 41.3f, 160.5f);
        addQuad(r, &moving, spot.get(), BlendFunc::additiveAlpha());
        // Stars far apart, one command whose quad count changes, one of them twinkling.
        std::vector<Quad> stars;
        for (int i = 0; i < 2 + n % 3; ++i) {
            const float sx = 15.0f + 97.0f * static_cast<float>(i);
            const float sy = 300.0f + 41.0f * static_cast<float>(i);
            stars.push_back(quadOver(sx, sy, sx + 7.0f, sy + 7.0f));
        }
        const uint8_t twinkle = static_cast<uint8_t>(120 + 11 * n);
        stars[0].bl.color = stars[0].br.color = stars[0].tl.color = stars[0].tr.color =
            eng::Color4B{twinkle, twinkle, twinkle, twinkle};
        eng::QuadCommand starCommand;
        starCommand.quads = stars.data();
        starCommand.quadCount = stars.size();
        starCommand.texture = star.get();
        starCommand.blend = BlendFunc::additive();
        r.addCommand(starCommand);
        // Shown on some frames only, between commands that stay.
        const Quad badge = quadOver(200.0f, 20.0f, 260.0f, 60.0f);
        if (n % 4 == 1) {
            addQuad(r, &badge, other.get(), BlendFunc::premultiplied());
        }
        // New pixels in a texture of a quad that does not move.
        const Quad label = quadOver(230.0f, 480.0f, 300.0f, 520.0f);
        addQuad(r, &label, changing.get(), BlendFunc::premultiplied());
        // A batch of two textures that gains a third on some frames.
        const Quad a = quadOver(30.0f, 420.0f, 60.0f, 450.0f);
        const Quad b = quadOver(70.0f, 420.0f, 100.0f, 450.0f);
        const Quad c = quadOver(110.0f, 420.0f, 140.0f, 450.0f);
        addQuad(r, &a, star.get(), BlendFunc::premultiplied());
        addQuad(r, &b, other.get(), BlendFunc::premultiplied());
        addQuad(r, &c, n % 3 == 0 ? spot.get() : star.get(), BlendFunc::premultiplied());
        // A render target painted anew each frame and drawn over part of the window.
        if (n >= 6) {
            const eng::Color4F blank{0.0f, 0.0f, 0.0f, 0.0f};
            r.beginRenderTarget(target.get(), &blank);
            const float tx = static_cast<float>(n % 5) * 6.0f;
            const Quad inside = quadOver(tx, 10.0f, tx + 20.0f, 30.0f);
            addQuad(r, &inside, spot.get(), BlendFunc::premultiplied());
            r.endRenderTarget();
            const Quad shown = quadOver(150.0f, 200.0f, 214.0f, 264.0f, true);
            addQuad(r, &shown, target.get(), BlendFunc::premultiplied());
        }
        r.render();
        return backend->readPixels(0, 0, kWidth, kHeight);
    }

    // Frame `n` changes the label's texture before it is drawn.
    void prepare(int n) {
        if (n == 3 || n == 8) {
            changing = noiseTexture(6, 6, 50 + n, false);
        }
    }

    // Every frame drawn whole by a renderer that keeps nothing, first.
    std::vector<std::vector<uint8_t>> references(const eng::Viewport& viewport) {
        changing = noiseTexture(6, 6, 5, false);
        std::vector<std::vector<uint8_t>> out;
        for (int n = 0; n < kFrames; ++n) {
            prepare(n);
            eng::Renderer fresh(backend.get());
            out.push_back(frame(fresh, viewport, n));
        }
        changing = noiseTexture(6, 6, 5, false);
        return out;
    }

    // What the frames are drawn on.
    enum class Base { Picture, Fill, PartFill };
    Base base = Base::Picture;
    eng::RefPtr<eng::Texture2D> background;
    eng::RefPtr<eng::Texture2D> spot;
    eng::RefPtr<eng::Texture2D> star;
    eng::RefPtr<eng::Texture2D> other;
    eng::RefPtr<eng::Texture2D> changing;
    eng::RefPtr<eng::Texture2D> target;
};

double area(const std::vector<eng::Viewport>& rects) {
    double sum = 0.0;
    for (const eng::Viewport& r : rects) {
        sum += static_cast<double>(r.width) * r.height;
    }
    return sum;
}

TEST_F(KeptScreenGL, FramesRedrawnWhereTheyChangedShowWhatDrawingAllShows) {
    // The whole window, and a design area with bars at an uneven scale; on a picture, on a fill
    // that replaces the whole viewport (so the changes need no clear), and on one that does not.
    const eng::Viewport viewports[] = {{0, 0, kWidth, kHeight}, {7, 12, 301, 535}};
    for (const Base drawnOn : {Base::Picture, Base::Fill, Base::PartFill}) {
        for (const eng::Viewport& viewport : viewports) {
            SCOPED_TRACE(testing::Message()
                         << "viewport x " << viewport.x << " base " << static_cast<int>(drawnOn));
            base = drawnOn;
            const auto expected = references(viewport);
            eng::Renderer r(backend.get());
            r.setScreenKept(true);
            int partial = 0;
            for (int n = 0; n < kFrames; ++n) {
                prepare(n);
                const std::vector<uint8_t> drawn = frame(r, viewport, n);
                EXPECT_TRUE(drawn == expected[n]) << "frame " << n;
                EXPECT_EQ(r.drewWholeScreen(), n == 0) << "frame " << n;
                if (!r.drewWholeScreen()) {
                    ++partial;
                    EXPECT_LT(area(r.getScreenChanges()), 0.5 * viewport.width * viewport.height);
                }
            }
            EXPECT_EQ(partial, kFrames - 1);
            // Frames differ, so the comparison is not between still pictures.
            EXPECT_NE(expected[1], expected[2]);
        }
    }
}

TEST_F(KeptScreenGL, AWindowWhosePixelsAreNotKnownIsDrawnWhole) {
    const eng::Viewport viewport{0, 0, kWidth, kHeight};
    const auto expected = references(viewport);
    eng::Renderer r(backend.get());
    r.setScreenKept(true);
    for (int n = 0; n < 2; ++n) {
        prepare(n);
        frame(r, viewport, n);
    }
    ASSERT_FALSE(r.drewWholeScreen());

    // Lost, as by a resize: the window is scribbled over and the renderer told.
    backend->bindTarget(nullptr, viewport);
    backend->clear({1.0f, 0.0f, 1.0f, 1.0f});
    r.forgetScreen();
    prepare(2);
    EXPECT_TRUE(frame(r, viewport, 2) == expected[2]);
    EXPECT_TRUE(r.drewWholeScreen());

    // A frame with no screen output leaves the window behind its commands.
    r.setScreenOutput(false);
    prepare(3);
    frame(r, viewport, 3);
    r.setScreenOutput(true);
    prepare(4);
    EXPECT_TRUE(frame(r, viewport, 4) == expected[4]);
    EXPECT_TRUE(r.drewWholeScreen());

    // Another place on the screen.
    const eng::Viewport moved{3, 5, 310, 551};
    prepare(5);
    frame(r, moved, 5);
    EXPECT_TRUE(r.drewWholeScreen());

    // Not kept: every frame whole.
    r.setScreenKept(false);
    prepare(6);
    frame(r, moved, 6);
    EXPECT_TRUE(r.drewWholeScreen());
}

TEST_F(KeptScreenGL, AFrameThatChangesNothingOnTheWindowDrawsNothingThere) {
    const eng::Viewport viewport{0, 0, kWidth, kHeight};
    eng::Renderer r(backend.get());
    r.setScreenKept(true);
    const Quad whole = quadOver(0.0f, 0.0f, kWidth, kHeight);
    const Quad small = quadOver(10.0f, 10.0f, 30.0f, 30.0f);
    const eng::Color4F blank{0.0f, 0.0f, 0.0f, 0.0f};
    // The same window every frame, and a pass into a target that the window does not show.
    const auto still = [&] {
        r.setScreen(viewport, eng::Size(kWidth, kHeight));
        addQuad(r, &whole, background.get(), BlendFunc::normal());
        r.beginRenderTarget(target.get(), &blank);
        addQuad(r, &small, spot.get(), BlendFunc::premultiplied());
        r.endRenderTarget();
        r.render();
    };
    still();
    still();
    EXPECT_FALSE(r.drewWholeScreen());
    EXPECT_TRUE(r.getScreenChanges().empty());
    // Scribbled over: a frame that redrew anything of the window would mend it.
    backend->bindTarget(nullptr, viewport);
    backend->clear({1.0f, 0.0f, 1.0f, 1.0f});
    target->setPaintedArea({});
    still();
    EXPECT_EQ(at(100.0f, 100.0f), (std::array<int, 4>{255, 0, 255, 255}));
    // The pass still ran.
    EXPECT_GT(target->getPaintedArea().width, 0);
}

}  // namespace
