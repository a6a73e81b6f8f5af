// A window on a high-density display: its drawable has twice the pixels its size in window units
// says. The picture fills the drawable's pixels, the letterbox bars are measured in them, clicks
// (given in window units) land on the design point under the pointer, and the drawable's pixels,
// not the window's units, choose the hd assets.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/GLView.h"
#include "game/app/CTilvApplication.h"

namespace {

constexpr float kDensity = 2.0f;

struct DenseCase {
    const char* what;
    eng::Size window;        // window units
    eng::Viewport viewport;  // drawable pixels
    const char* assets;
};

eng::GLView denseView(const eng::Size& window) {
    eng::GLView view(CTilvApplication::kDesignResolution);
    view.setFrameSize({window.width * kDensity, window.height * kDensity});
    return view;
}

TEST(HighDensityDisplay, TheDrawableSetsTheViewportBarsAndAssets) {
    const DenseCase cases[] = {
        // The design's own size in units: sd by its units, hd by its pixels.
        {"design size", {320, 568}, {0, 0, 640, 1136}, "hd"},
        {"wide: bars left and right", {500, 568}, {180, 0, 640, 1136}, "hd"},
        {"tall: bars above and below", {320, 768}, {0, 200, 640, 1136}, "hd"},
        // 300 pixels tall is too few for hd even when they come from 150 units.
        {"small", {160, 150}, {75, 0, 169, 300}, "sd"},
    };
    for (const DenseCase& c : cases) {
        const eng::GLView view = denseView(c.window);
        EXPECT_EQ(view.getViewport(), c.viewport) << c.what;
        const eng::ResolutionChoice choice =
            CTilvApplication::chooseResolution(view.getFrameSize());
        EXPECT_EQ(choice.directory, c.assets) << c.what;
    }
    // The case that tells pixels from units: the same window read in units would get sd.
    EXPECT_EQ(CTilvApplication::chooseResolution({320, 568}).directory, "sd");
    EXPECT_FLOAT_EQ(CTilvApplication::chooseResolution({640, 1136}).contentScaleFactor, 2.0f);
}

TEST(HighDensityDisplay, ClicksInWindowUnitsLandOnTheDesignPointUnderThePointer) {
    struct Click {
        eng::Size window;
        eng::Vec2 units;  // origin at the top left, y down
        eng::Vec2 point;  // design points, y up
    };
    const Click clicks[] = {
        {{320, 568}, {160, 284}, {160, 284}},  // the centre
        {{320, 568}, {10, 10}, {10, 558}},     // near the top left
        {{320, 568}, {320, 568}, {320, 0}},    // bottom right
        {{500, 568}, {90, 568}, {0, 0}},       // where the left bar ends
        {{500, 568}, {45, 284}, {-45, 284}},   // inside the left bar: off the design area
        {{500, 568}, {250, 100}, {160, 468}},
        {{320, 768}, {160, 100}, {160, 568}},  // where the top bar ends
    };
    for (const Click& c : clicks) {
        const eng::GLView view = denseView(c.window);
        const eng::Vec2 p = view.convertWindowUnitsToDesign(c.units, c.window);
        EXPECT_NEAR(p.x, c.point.x, 1e-3f) << c.units.x << "," << c.units.y;
        EXPECT_NEAR(p.y, c.point.y, 1e-3f) << c.units.x << "," << c.units.y;
        // Read as drawable pixels, the same numbers would land elsewhere.
        const eng::Vec2 wrong = view.convertToDesign(c.units);
        EXPECT_FALSE(std::abs(wrong.x - c.point.x) < 1e-3f && std::abs(wrong.y - c.point.y) < 1e-3f)
            << c.units.x << "," << c.units.y;
    }
}

}  // namespace
