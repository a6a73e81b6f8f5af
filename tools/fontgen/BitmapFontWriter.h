#pragma once

#include <string>
#include <vector>

#include "tools/fontgen/GlyphRasterizer.h"
#include "tools/fontgen/ShelfPacker.h"

namespace fontgen {

struct KerningPair {
    char32_t first = 0;
    char32_t second = 0;
    int amount = 0;
};

struct BitmapFont {
    std::string name;  // file stem: NAME.fnt, NAME_0.png, NAME_1.png, ...
    std::string faceName;
    int pixelSize = 0;
    int lineHeight = 0;
    int base = 0;
    std::vector<Glyph> glyphs;
    std::vector<PackedRect> placements;  // one per glyph
    std::vector<PageSize> pages;
    std::vector<KerningPair> kernings;
};

// Writes the text form of the .fnt description and its page images (white
// glyphs whose alpha is the coverage).
class BitmapFontWriter {
public:
    static bool write(const BitmapFont& font, const std::string& directory, std::string* error);
    static std::string pageFileName(const std::string& name, size_t page);
};

}  // namespace fontgen
