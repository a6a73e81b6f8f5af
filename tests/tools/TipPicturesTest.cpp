// The game-over screen shows a tip picture above the tip text. Where the text's box reaches up
// under the picture's lower edge, whatever the picture draws there would sit on the text.

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/app/CTilvApplication.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"

namespace {

TEST(TipPicturesTest, NothingIsDrawnWhereTheTipTextRuns) {
    const CTilvDefine& d = *CTilvDefine::getInstance();
    const CTilvLayout& l = *CTilvLayout::getInstance();
    const float h = CTilvApplication::kDesignResolution.height;
    // The text block is a caption box hung below its circle, its text aligned to the top.
    const float textTop = l.m_tipsTextY * h + d.m_subLabelOffsetY + l.m_tipsTextHeight * h / 2.0f;
    const int pixelsPerPoint = 2;  // the "hd" set
    const int faint = 8;           // a glow's last trace, invisible on the dark screen
    for (int n = 1; n <= 12; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Tips_%02d.png", n);
        const std::string path = std::string(KOBETA_ASSET_DIR) + "/image/hd/" + name;
        int w = 0, ht = 0, channels = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &ht, &channels, 4);
        ASSERT_NE(px, nullptr) << path;
        const float heightPts = static_cast<float>(ht) / pixelsPerPoint * d.m_menuTipsScale;
        const float bottom = l.m_tipsPicturePosY * h - heightPts / 2.0f;
        // Picture rows (from its top) that lie below the text's top edge.
        const int firstRow = std::max(0, static_cast<int>((bottom + heightPts - textTop) /
                                                          d.m_menuTipsScale * pixelsPerPoint));
        int peak = 0;
        int drawnRows = 0;
        for (int y = 0; y < ht; ++y) {
            int rowPeak = 0;
            for (int x = 0; x < w; ++x) {
                rowPeak = std::max<int>(rowPeak, px[(y * w + x) * 4 + 3]);
            }
            drawnRows += rowPeak > faint ? 1 : 0;
            if (y >= firstRow) {
                peak = std::max(peak, rowPeak);
            }
        }
        stbi_image_free(px);
        EXPECT_LE(peak, faint) << name << " draws below row " << firstRow << " of " << ht
                               << ", over the tip text";
        EXPECT_GT(drawnRows, ht / 2) << name << " is nearly empty";
    }
}

}  // namespace
