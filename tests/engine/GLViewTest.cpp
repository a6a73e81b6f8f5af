/*
 * Checks how GLView fits a 320 by 568 design area into window frames of other shapes, how it
 * converts between window pixels and design points, and which window size it proposes. Window
 * pixels count y down from the top while design points count it up from the bottom, so a
 * conversion removes the bars, divides by the scale and flips y.
 */
#include "engine/platform/GLView.h"

#include <gtest/gtest.h>

namespace {

constexpr eng::Size kDesign{320.0f, 568.0f};

struct ShowAllCase {
    eng::Size frame;
    float scale;
    eng::Viewport viewport;
};

TEST(GLView, ShowAllScalesUniformlyAndCentresWithBars) {
    // The scale is the smaller of width / 320 and height / 568. For 1000 by 1136 that is
    // min(3.125, 2) = 2, leaving (1000 - 640) / 2 = 180 pixels each side. For 1080 by 1920 it is
    // 3.375, and the 3 spare rows give an offset of 1.5, which becomes 2.
    const ShowAllCase cases[] = {
        {{320, 568}, 1.0f, {0, 0, 320, 568}},       {{640, 1136}, 2.0f, {0, 0, 640, 1136}},
        {{1000, 1136}, 2.0f, {180, 0, 640, 1136}},   // bars left and right
        {{640, 1536}, 2.0f, {0, 200, 640, 1136}},    // bars top and bottom
        {{1080, 1920}, 3.375f, {0, 2, 1080, 1917}},  // the width limits here
    };
    for (const auto& c : cases) {
        eng::GLView view(kDesign);
        view.setFrameSize(c.frame);
        EXPECT_FLOAT_EQ(view.getScale(), c.scale) << c.frame.width << "x" << c.frame.height;
        const eng::Viewport v = view.getViewport();
        EXPECT_EQ(v, c.viewport) << v.x << " " << v.y << " " << v.width << " " << v.height;
        // Bars never crop the design area, so the visible rectangle is the same for every frame.
        EXPECT_EQ(view.getVisibleRect(), eng::Rect(0, 0, 320, 568));
    }
}

TEST(GLView, WindowPixelsMapToDesignPointsAndBarsFallOutside) {
    eng::GLView view(kDesign);
    view.setFrameSize({1000, 1136});  // 180-pixel bars left and right at scale 2
    struct Case {
        eng::Vec2 pixel;
        eng::Vec2 point;
    };
    const Case cases[] = {
        {{500, 568}, {160, 284}},    // centre
        {{180, 1136}, {0, 0}},       // lower-left corner of the design area
        {{820, 0}, {320, 568}},      // upper-right corner
        {{0, 0}, {-90, 568}},        // in the left bar
        {{999, 1136}, {409.5f, 0}},  // in the right bar
    };
    // Here x = (px - 180) / 2 and y = (1136 - py) / 2. Points in the bars are not clamped: pixel 0
    // gives x = -90 and pixel 999 gives 409.5.
    for (const auto& c : cases) {
        const eng::Vec2 p = view.convertToDesign(c.pixel);
        EXPECT_NEAR(p.x, c.point.x, 1e-3f) << c.pixel.x << "," << c.pixel.y;
        EXPECT_NEAR(p.y, c.point.y, 1e-3f) << c.pixel.x << "," << c.pixel.y;
        const eng::Vec2 back = view.convertToWindow(p);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
    }
    eng::GLView tall(kDesign);
    tall.setFrameSize({640, 1536});  // 200-pixel bars top and bottom
    // With the lower edge of the design area at pixel row 1336, y is (1336 - 10) / 2 = 663 here
    // and (1336 - 1530) / 2 = -97 below.
    EXPECT_FLOAT_EQ(tall.convertToDesign({320, 10}).y, 663.0f);
    EXPECT_FLOAT_EQ(tall.convertToDesign({320, 1530}).y, -97.0f);
}

TEST(GLView, DefaultWindowIsPortraitAtNinetyPercentOfTheDisplay) {
    const eng::Size size = eng::GLView::defaultWindowSize({320, 568}, 1000.0f);
    EXPECT_FLOAT_EQ(size.height, 900.0f);
    // 900 * 320 / 568 is about 507.04, and the width comes out as a whole number.
    EXPECT_FLOAT_EQ(size.width, 507.0f);
}

}  // namespace
