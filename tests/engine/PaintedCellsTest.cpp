/*
 * Drives a grid that remembers which cells of a render target were painted and gives them back as
 * rectangles. Each case resets the grid to the target's size, adds the painted areas, then asks
 * for the rectangles within a box. The target is no whole number of cells wide or high, so the
 * edge cells are tested too.
 */
#include "engine/render/PaintedCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::PaintedCells;
using eng::Viewport;
constexpr int kCell = PaintedCells::kCellPixels;

constexpr int kWidth = 4 * kCell + kCell / 2;   // five columns, the last cut short
constexpr int kHeight = 3 * kCell + kCell / 4;  // four rows, the last cut short

struct Case {
    const char* name;
    std::vector<Viewport> painted;
    // The box handed to the query; rectangles are cut to it, even inside a cell.
    Viewport within;
    std::vector<Viewport> expected;
};

TEST(PaintedCells, PaintedCellsComeBackAsDisjointRunsCutToTheBox) {
    const Viewport all{0, 0, kWidth, kHeight};
    const std::vector<Case> cases = {
        {"nothing painted", {}, all, {}},
        {"a pixel marks its cell", {{kCell + 8, 5, 1, 1}}, all, {{kCell, 0, kCell, kCell}}},
        {"two far corners stay apart",
         {{0, 0, 5, 5}, {kWidth - 5, kHeight - 5, 5, 5}},
         all,
         {{0, 0, kCell, kCell}, {4 * kCell, 3 * kCell, kWidth - 4 * kCell, kHeight - 3 * kCell}}},
        {"a run repeated below grows down",
         {{10, 10, kCell + 10, 2 * kCell}},
         all,
         {{0, 0, 2 * kCell, 3 * kCell}}},
        {"a run that changes starts anew",
         {{10, 10, kCell + 10, kCell / 2}, {10, kCell + 8, 5, 5}},
         all,
         {{0, 0, 2 * kCell, kCell}, {0, kCell, kCell, kCell}}},
        {"cut to what is asked for", {all}, {20, 30, 50, 10}, {{20, 30, 50, 10}}},
        {"off the target: nothing", {{-50, -50, 40, 40}, {kWidth + 10, 0, 5, 5}}, all, {}},
    };
    for (const Case& c : cases) {
        PaintedCells cells;
        cells.reset(kWidth, kHeight);
        for (const Viewport& area : c.painted) {
            cells.add(area);
        }
        // Vectors compare element by element, so the order of the rectangles counts as well as
        // their extent.
        EXPECT_EQ(cells.rectangles(c.within), c.expected) << c.name;
    }
}

TEST(PaintedCells, AResetForgetsWhatWasPainted) {
    PaintedCells cells;
    cells.reset(64, 64);
    cells.add({0, 0, 64, 64});
    // The second reset has the same size as the first, so an unchanged size must still clear the
    // marks.
    cells.reset(64, 64);
    EXPECT_TRUE(cells.rectangles({0, 0, 64, 64}).empty());
}

}  // namespace
