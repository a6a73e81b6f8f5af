/*
 * Checks that the resolution choice follows the frame height alone: below 640 pixels it gives "sd"
 * with factor 1, from 640 up "hd" with factor 2.
 */
#include "game/app/CTilvApplication.h"

#include <gtest/gtest.h>

namespace {

TEST(CTilvApplication, SixHundredFortyPixelsHighIsTheFirstHdScreenWhateverTheWidth) {
    struct Case {
        eng::Size frame;
        const char* directory;
        float factor;
    };
    // 639 and 640 straddle the limit at the same width; 2000x480 is still "sd", so a rule based on
    // the longer side would fail here.
    const Case cases[] = {
        {{320, 639}, "sd", 1.0f},  {{320, 640}, "hd", 2.0f},   {{2000, 480}, "sd", 1.0f},
        {{640, 1136}, "hd", 2.0f}, {{1080, 2340}, "hd", 2.0f},
    };
    for (const auto& c : cases) {
        const eng::ResolutionChoice choice = CTilvApplication::chooseResolution(c.frame);
        EXPECT_EQ(choice.directory, c.directory) << c.frame.width << "x" << c.frame.height;
        EXPECT_FLOAT_EQ(choice.contentScaleFactor, c.factor)
            << c.frame.width << "x" << c.frame.height;
    }
}

}  // namespace
