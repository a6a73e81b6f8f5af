#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

// One rendered glyph: an 8-bit coverage bitmap plus its placement on the line.
struct Glyph {
    char32_t codePoint = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;  // pen position to the bitmap's left edge
    int yoffset = 0;  // top of the line to the bitmap's top edge
    int xadvance = 0;
    int face = 0;  // index of the face that drew it (0 is the primary face)
    unsigned glyphIndex = 0;
    std::vector<uint8_t> coverage;  // width * height, row by row
};

struct FaceSource {
    std::string path;
    int index = 0;
};

// Renders code points with a primary face and, for characters it lacks, the
// fallback faces in order. Line metrics come from the primary face.
class GlyphRasterizer {
public:
    GlyphRasterizer();
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    bool open(const std::vector<FaceSource>& faces, int pixelSize, std::string* error);

    // False when no face has the character.
    bool render(char32_t codePoint, Glyph& out, std::string* error);

    // Horizontal kerning in pixels between two glyphs of the primary face.
    int kerning(const Glyph& left, const Glyph& right) const;
    bool hasKerning() const;

    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    std::string familyName() const;

private:
    FT_Library library_ = nullptr;
    std::vector<FT_Face> faces_;
    int lineHeight_ = 0;
    int base_ = 0;
};

}  // namespace fontgen
