#pragma once

#include <string>
#include <vector>

#include "tools/fontgen/BitmapFontWriter.h"
#include "tools/fontgen/GlyphRasterizer.h"

namespace fontgen {

struct FontRequest {
    std::string name;
    std::vector<FaceSource> faces;  // primary first, then fallbacks
    int pixelSize = 0;
    std::vector<char32_t> required;  // a missing one fails the bake
    std::vector<char32_t> optional;  // a missing one is left out
    // Space, digits and the four arithmetic signs share the digit advance, so
    // texts padded with spaces line up in columns.
    bool tabularFigures = false;
    int maxPageSize = 1024;
};

// Renders, packs and writes one bitmap font at one pixel size.
class FontBaker {
public:
    static bool bake(const FontRequest& request, const std::string& directory, BitmapFont* result,
                     std::string* error);
};

}  // namespace fontgen
