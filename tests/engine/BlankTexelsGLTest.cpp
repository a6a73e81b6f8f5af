#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/OffscreenGL.h"

namespace {

using eng::BlendFunc;
using eng::Quad;
using eng::Viewport;

// An image of `width` x `height` transparent black texels but those at `inked`, which get `rgba`.
eng::Texture2D* imageWith(int width, int height, const std::vector<std::pair<int, int>>& inked,
                          std::array<uint8_t, 4> rgba = {255, 255, 255, 255}) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 0);
    for (const auto& [x, y] : inked) {
        std::copy(rgba.begin(), rgba.end(), &pixels[static_cast<std::size_t>((y * width + x) * 4)]);
    }
    return eng::Texture2D::createWithPixels(pixels.data(), width, height, 1.0f, true);
}

int cellArea(const eng::Texture2D& texture) {
    int area = 0;
    for (const Viewport& r : texture.getPaintedCells().rectangles(texture.getWholeArea())) {
        area += r.width * r.height;
    }
    return area;
}

TEST(ImagePaintedCells, AreFoundFromTheImagesNonBlankTexels) {
    constexpr int kCell = eng::Texture2D::kImageCellTexels;
    static_assert(kCell == 8, "the cases below are laid out in cells of 8 texels");
    std::vector<std::pair<int, int>> border;
    for (int i = 0; i < 32; ++i) {
        border.insert(border.end(), {{i, 0}, {i, 31}, {0, i}, {31, i}});
    }
    std::vector<std::pair<int, int>> all;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            all.emplace_back(x, y);
        }
    }
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<std::pair<int, int>> inked;
        std::array<uint8_t, 4> rgba;
        Viewport painted;
        int cells;  // texels in painted cells
        bool partly;
    };
    const Case cases[] = {
        {"blank", 32, 32, {}, {255, 255, 255, 255}, {}, 0, true},
        // Colour under zero alpha still adds under additive blending: not blank.
        {"colour without alpha", 32, 32, {{20, 5}}, {9, 0, 0, 0}, {16, 0, 8, 8}, 64, true},
        {"two far corners", 32, 32, {{1, 1}, {30, 30}}, {0, 0, 0, 1}, {0, 0, 32, 32}, 128, true},
        {"a rim round a blank middle",
         32,
         32,
         border,
         {255, 255, 255, 255},
         {0, 0, 32, 32},
         1024 - 64 * 4,
         true},
        {"inked all over", 32, 32, all, {1, 1, 1, 1}, {0, 0, 32, 32}, 1024, false},
        {"a ragged last cell", 20, 12, {{19, 11}}, {255, 255, 255, 255}, {16, 8, 4, 4}, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RefPtr<eng::Texture2D> image = imageWith(c.width, c.height, c.inked, c.rgba);
        ASSERT_NE(image.get(), nullptr);
        const Viewport painted = image->getPaintedArea();
        EXPECT_EQ(painted.width * painted.height, c.painted.width * c.painted.height);
        if (c.painted.width > 0) {
            EXPECT_EQ(painted, c.painted);
        }
        EXPECT_EQ(cellArea(*image), c.cells);
        EXPECT_EQ(image->isPartlyPainted(), c.partly);
    }
    // A texture known only by its size is taken as painted all over.
    eng::RefPtr<eng::Texture2D> sized = eng::Texture2D::createSized(32, 32, 1.0f);
    EXPECT_FALSE(sized->isPartlyPainted());
}

// Images drawn only over their non-blank cells must give the pixels drawing all of them gives.
class BlankTexelsGL : public OffscreenGL {
protected:
    void SetUp() override {
        OffscreenGL::SetUp();
        background = noiseTexture(16, 16, 3, true);
        // A soft spot in the middle and a block at the right edge, blank between: several
        // rectangles of cells, and edge texels that a clamped lookup repeats.
        std::vector<uint8_t> pixels(64 * 64 * 4, 0);
        eng::Rand48 rand(7);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool spot = (x - 30) * (x - 30) + (y - 28) * (y - 28) < 100;
                const bool edge = x >= 60 && y >= 40 && y < 52;
                if (spot || edge) {
                    uint8_t* p = &pixels[static_cast<std::size_t>((y * 64 + x) * 4)];
                    p[3] = static_cast<uint8_t>(40 + rand.next() % 215);
                    for (int c = 0; c < 3; ++c) {
                        p[c] = static_cast<uint8_t>(rand.next() % (p[3] + 1));
                    }
                }
            }
        }
        image = eng::Texture2D::createWithPixels(pixels.data(), 64, 64, 1.0f, true);
    }

    // The background, then the image magnified with linear filtering, shown beyond its right
    // edge (clamped), over an uneven box, replacing what is under it, and close up.
    std::vector<uint8_t> frame() {
        const Quad whole = quadOver(0.0f, 0.0f, kWidth, kHeight, false);
        const Quad magnified = quadOver(5.5f, 20.25f, 301.0f, 310.75f, false);
        Quad beyondEdge = quadOver(10.0f, 320.0f, 310.0f, 560.0f, false);
        beyondEdge.br.u = beyondEdge.tr.u = 1.6f;
        const Quad uneven = quadOver(-37.3f, 100.1f, 200.9f, 333.3f, false);
        const Quad replacing = quadOver(200.0f, 400.0f, 300.0f, 500.0f, false);
        // The block's corner, a texel to 30 pixels: filtering spreads it half a texel beyond.
        Quad closeUp = quadOver(20.0f, 150.0f, 290.0f, 420.0f, false);
        closeUp.bl.u = closeUp.tl.u = 52.0f / 64.0f;
        closeUp.br.u = closeUp.tr.u = 1.0f;
        closeUp.tl.v = closeUp.tr.v = 34.0f / 64.0f;
        closeUp.bl.v = closeUp.br.v = 46.0f / 64.0f;
        addQuad(*renderer, &whole, background.get(), BlendFunc::normal());
        addQuad(*renderer, &magnified, image.get(), BlendFunc::premultiplied());
        addQuad(*renderer, &beyondEdge, image.get(), BlendFunc::additive());
        addQuad(*renderer, &uneven, image.get(), BlendFunc::normal());
        addQuad(*renderer, &replacing, image.get(), BlendFunc::opaque());
        addQuad(*renderer, &closeUp, image.get(), BlendFunc::premultiplied());
        renderer->render();
        return backend->readPixels(0, 0, kWidth, kHeight);
    }

    eng::RefPtr<eng::Texture2D> background;
    eng::RefPtr<eng::Texture2D> image;
};

TEST_F(BlankTexelsGL, AnImageDrawnOnlyOverItsInkGivesTheWholeDrawingsPixels) {
    ASSERT_TRUE(image->isPartlyPainted());
    ASSERT_LT(cellArea(*image), 64 * 64 / 2);
    const std::vector<uint8_t> clipped = frame();
    // The same image taken as painted all over: nothing is left out.
    image->setPaintedArea(image->getWholeArea());
    ASSERT_FALSE(image->isPartlyPainted());
    const std::vector<uint8_t> full = frame();
    ASSERT_EQ(clipped.size(), full.size());
    EXPECT_EQ(differingBytes(clipped, full), 0u);
    // The image shows: the comparison is not between two pictures of the background alone.
    const Quad whole = quadOver(0.0f, 0.0f, kWidth, kHeight, false);
    addQuad(*renderer, &whole, background.get(), BlendFunc::normal());
    renderer->render();
    EXPECT_NE(backend->readPixels(0, 0, kWidth, kHeight), full);
    EXPECT_TRUE(backend->isHealthy());
}

}  // namespace
