#include "engine/render/PaintedCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::PaintedCells;
using eng::Viewport;
constexpr int kCell = PaintedCells::kCellPixels;

struct Case {
    const char* name;
    std::vector<Viewport> painted;
    Viewport within;
    std::vector<Viewport> expected;
};

// A 160 x 100 target: five columns and four rows of cells, the top row and the right column
// cut short by its edges.
TEST(PaintedCells, PaintedCellsComeBackAsDisjointRunsCutToTheBox) {
    const Viewport all{0, 0, 160, 100};
    const std::vector<Case> cases = {
        {"nothing painted", {}, all, {}},
        {"a pixel marks its cell", {{40, 5, 1, 1}}, all, {{kCell, 0, kCell, kCell}}},
        {"two far corners stay apart",
         {{0, 0, 5, 5}, {150, 90, 10, 10}},
         all,
         {{0, 0, kCell, kCell}, {4 * kCell, 2 * kCell, 160 - 4 * kCell, 100 - 2 * kCell}}},
        {"a run repeated below grows down",
         {{10, 10, 40, 60}},
         all,
         {{0, 0, 2 * kCell, 3 * kCell}}},
        {"a run that changes starts anew",
         {{10, 10, 40, 20}, {10, 40, 5, 5}},
         all,
         {{0, 0, 2 * kCell, kCell}, {0, kCell, kCell, kCell}}},
        {"cut to what is asked for", {{0, 0, 160, 100}}, {20, 30, 50, 10}, {{20, 30, 50, 10}}},
        {"off the target: nothing", {{-50, -50, 40, 40}, {200, 0, 5, 5}}, all, {}},
    };
    for (const Case& c : cases) {
        PaintedCells cells;
        cells.reset(160, 100);
        for (const Viewport& area : c.painted) {
            cells.add(area);
        }
        EXPECT_EQ(cells.rectangles(c.within), c.expected) << c.name;
    }
}

TEST(PaintedCells, AResetForgetsWhatWasPainted) {
    PaintedCells cells;
    cells.reset(64, 64);
    cells.add({0, 0, 64, 64});
    cells.reset(64, 64);
    EXPECT_TRUE(cells.rectangles({0, 0, 64, 64}).empty());
}

}  // namespace
