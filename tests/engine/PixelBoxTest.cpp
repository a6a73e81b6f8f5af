/*
 * Runs fractional boxes through wholePixels and compares each result with a whole-pixel rectangle
 * kept inside an offset viewport.
 */
#include "engine/render/PixelBox.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using eng::PixelBox;
using eng::Viewport;

struct Case {
    const char* name;
    PixelBox box;
    Viewport expected;
};

TEST(PixelBox, WholePixelsGrowByOneAndStayWithinTheirBounds) {
    const Viewport bounds{10, 20, 300, 400};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Boxes are edges, results origin and size: in the first case x runs from floor(50.2) - 1 = 49
    // to ceil(80.5) + 1 = 82, a width of 33.
    const Case cases[] = {
        {"inside", {50.2, 60.0, 80.5, 90.0}, {49, 59, 33, 32}},
        {"reaching past an edge", {0.0, 380.0, 40.0, 700.0}, {10, 379, 31, 41}},
        {"all outside", {400.0, 20.0, 500.0, 50.0}, {}},
        {"empty", {70.0, 70.0, 70.0, 90.0}, {}},
        {"far beyond every side", {-1e30, -1e20, 1e20, 1e30}, bounds},
        {"far beyond one side only", {-1e15, 30.0, 40.0, 60.0}, {10, 29, 31, 32}},
        {"not numbers", {nan, nan, nan, nan}, bounds},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::wholePixels(c.box, bounds), c.expected) << c.name;
    }
}

}  // namespace
