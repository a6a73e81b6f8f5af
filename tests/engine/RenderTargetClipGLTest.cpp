#include <gtest/gtest.h>

#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/PaintedCells.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/OffscreenGL.h"

namespace {

using eng::BlendFunc;
using eng::Quad;

constexpr int kTargetWidth = 160;
constexpr int kTargetHeight = 284;

// Drawing a render target leaves out the pixels it cannot change (outside what was painted into
// it): the picture must be the one drawing all of it gives.
class RenderTargetClipGL : public OffscreenGL {
protected:
    void SetUp() override {
        OffscreenGL::SetUp();
        background = noiseTexture(16, 16, 1, true);
        spot = noiseTexture(4, 4, 2, false);
        target = eng::Texture2D::createRenderTarget(kTargetWidth, kTargetHeight, 1.0f);
    }

    // The noisy background, the target drawn over it twice (stretched by a fraction and with two
    // blends that keep what transparent black lands on; once sharing its batch with a plain
    // sprite, once alone); with `paint` two far-apart spots are drawn into the target first. The
    // window's pixels.
    std::vector<uint8_t> frame(bool paint) {
        const Quad whole = quadOver(0.0f, 0.0f, kWidth, kHeight, false);
        const Quad spotQuad = quadOver(40.0f, 50.0f, 61.5f, 80.25f, false);
        const float cell = eng::PaintedCells::kCellPixels;
        const Quad farSpot = quadOver(121.0f, 3 * cell + 1.0f, 140.25f, 262.0f, false);
        // Below it and into its cells, narrower: cell rows whose runs differ meet in painted
        // pixels.
        const Quad nearFarSpot = quadOver(100.0f, 2 * cell + 22.0f, 110.5f, 3 * cell + 8.0f, false);
        const Quad sprite = quadOver(250.0f, 20.0f, 310.5f, 90.0f, false);
        const Quad stretched = quadOver(3.3f, 7.1f, 317.7f, 560.2f, true);
        const Quad shifted = quadOver(-20.5f, 11.0f, 300.25f, 579.0f, true);
        addQuad(*renderer, &whole, background.get(), BlendFunc::normal());
        if (paint) {
            const eng::Color4F blank{0.0f, 0.0f, 0.0f, 0.0f};
            renderer->beginRenderTarget(target.get(), &blank);
            addQuad(*renderer, &spotQuad, spot.get(), BlendFunc::premultiplied());
            addQuad(*renderer, &farSpot, spot.get(), BlendFunc::premultiplied());
            addQuad(*renderer, &nearFarSpot, spot.get(), BlendFunc::premultiplied());
            renderer->endRenderTarget();
        }
        addQuad(*renderer, &stretched, target.get(), BlendFunc::premultiplied());
        addQuad(*renderer, &sprite, spot.get(), BlendFunc::premultiplied());
        addQuad(*renderer, &shifted, target.get(), BlendFunc::normal());
        renderer->render();
        return backend->readPixels(0, 0, kWidth, kHeight);
    }

    eng::RefPtr<eng::Texture2D> background;
    eng::RefPtr<eng::Texture2D> spot;
    eng::RefPtr<eng::Texture2D> target;
};

TEST_F(RenderTargetClipGL, ATargetDrawnOnlyWhereItWasPaintedGivesTheWholeDrawingsPixels) {
    const std::vector<uint8_t> clipped = frame(true);
    const eng::Viewport painted = target->getPaintedArea();
    // The spots and a pixel or two round them, not the whole target.
    EXPECT_LE(painted.x, 40);
    EXPECT_LE(painted.y, 50);
    EXPECT_GE(painted.x + painted.width, 141);
    EXPECT_GE(painted.y + painted.height, 263);
    EXPECT_LT(painted.width * painted.height, kTargetWidth * kTargetHeight);
    // Within that box, only the cells round the two spots.
    int cellArea = 0;
    for (const eng::Viewport& r : target->getPaintedCells().rectangles(painted)) {
        cellArea += r.width * r.height;
    }
    EXPECT_LT(cellArea, painted.width * painted.height * 2 / 3);

    // The same target again, taken as painted all over: nothing is left out.
    target->setPaintedArea(target->getWholeArea());
    const std::vector<uint8_t> full = frame(false);
    ASSERT_EQ(clipped.size(), full.size());
    EXPECT_EQ(differingBytes(clipped, full), 0u);

    // The spot shows: the comparison is not between two pictures of the background alone.
    const Quad whole = quadOver(0.0f, 0.0f, kWidth, kHeight, false);
    addQuad(*renderer, &whole, background.get(), BlendFunc::normal());
    renderer->render();
    EXPECT_NE(backend->readPixels(0, 0, kWidth, kHeight), full);

    // A clear to a colour paints all of it; one to transparent black empties it.
    const eng::Color4F grey{0.5f, 0.5f, 0.5f, 1.0f};
    const eng::Color4F blank{0.0f, 0.0f, 0.0f, 0.0f};
    renderer->beginRenderTarget(target.get(), &grey);
    renderer->endRenderTarget();
    renderer->render();
    EXPECT_EQ(target->getPaintedArea(), target->getWholeArea());
    renderer->beginRenderTarget(target.get(), &blank);
    renderer->endRenderTarget();
    renderer->render();
    EXPECT_EQ(target->getPaintedArea().width * target->getPaintedArea().height, 0);
}

}  // namespace
