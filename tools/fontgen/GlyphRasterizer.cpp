/*
 * Loads font faces through FreeType and turns characters into coverage bitmaps with line-relative
 * offsets. Opening sizes every face and takes the line metrics from the first; rendering then
 * searches the faces in order and records which one supplied the glyph. Kerning relies on that
 * record, because glyph indexes have meaning only within their own face. Opening must succeed
 * before the other queries, which read the first face unchecked.
 */
#include "tools/fontgen/GlyphRasterizer.h"

#include <cmath>
#include <cstdio>

namespace fontgen {

namespace {

// FreeType measures in 1/64 pixel: 96 is 1.5 pixels and rounds to 2, and -96 rounds to -2.
int roundFixed(FT_Pos v) {
    return static_cast<int>(std::lround(static_cast<double>(v) / 64.0));
}
// Rounds up to whole pixels: 64 stays 1, while 65 becomes 128 >> 6 = 2.
int ceilFixed(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}

}  // namespace

GlyphRasterizer::GlyphRasterizer() = default;

GlyphRasterizer::~GlyphRasterizer() {
    // Faces go before the library, since shutting the library down destroys any face still open
    // and would leave these handles dangling.
    for (FT_Face f : faces_) {
        FT_Done_Face(f);
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

bool GlyphRasterizer::open(const std::vector<FaceSource>& faces, int pixelSize,
                           std::string* error) {
    if (library_ == nullptr && FT_Init_FreeType(&library_) != 0) {
        *error = "cannot initialise FreeType";
        return false;
    }
    for (const FaceSource& src : faces) {
        FT_Face face = nullptr;
        if (FT_New_Face(library_, src.path.c_str(), src.index, &face) != 0) {
            *error = "cannot open font " + src.path + " face " + std::to_string(src.index);
            return false;
        }
        // Stored before sizing, so the destructor releases the face even if sizing fails.
        faces_.push_back(face);
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            *error = "font " + src.path + " cannot be sized to " + std::to_string(pixelSize);
            return false;
        }
    }
    if (faces_.empty()) {
        *error = "no font face given";
        return false;
    }
    const FT_Size_Metrics& m = faces_[0]->size->metrics;
    lineHeight_ = ceilFixed(m.height);
    base_ = ceilFixed(m.ascender);
    return true;
}

// A character no face has returns false and leaves error untouched; a failure in FreeType returns
// false with a message and tries no further face.
bool GlyphRasterizer::render(char32_t codePoint, Glyph& out, std::string* error) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        FT_Face face = faces_[i];
        const FT_UInt index = FT_Get_Char_Index(face, codePoint);
        // Index 0 is FreeType's answer for a character the face does not map.
        if (index == 0) {
            continue;
        }
        // Light hinting keeps stems crisp without distorting shapes that are
        // later drawn scaled.
        if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
            *error = std::string("cannot render ") + name;
            return false;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // An empty bitmap, such as a space's, has no pixels to misread, so its format is not
        // checked.
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.rows > 0) {
            *error = "unexpected bitmap format";
            return false;
        }
        out = Glyph{};
        out.codePoint = codePoint;
        out.width = static_cast<int>(bm.width);
        out.height = static_cast<int>(bm.rows);
        out.xoffset = slot->bitmap_left;
        // FreeType counts bitmap_top upward from the baseline. With a base of 20 and a top of 15,
        // the bitmap starts 5 pixels below the top of the line.
        out.yoffset = base_ - slot->bitmap_top;
        out.xadvance = roundFixed(slot->advance.x);
        out.face = static_cast<int>(i);
        out.glyphIndex = index;
        out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
        for (int y = 0; y < out.height; ++y) {
            // Rows are pitch bytes apart, which can be more than the width, so they are copied one
            // by one into the tightly packed coverage.
            const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            for (int x = 0; x < out.width; ++x) {
                out.coverage[static_cast<size_t>(y * out.width + x)] = row[x];
            }
        }
        return true;
    }
    return false;
}

bool GlyphRasterizer::hasKerning() const {
    return FT_HAS_KERNING(faces_[0]);
}

int GlyphRasterizer::kerning(const Glyph& left, const Glyph& right) const {
    if (left.face != 0 || right.face != 0 || !hasKerning()) {
        return 0;
    }
    FT_Vector v{};
    if (FT_Get_Kerning(faces_[0], left.glyphIndex, right.glyphIndex, FT_KERNING_DEFAULT, &v) != 0) {
        return 0;
    }
    return roundFixed(v.x);
}

std::string GlyphRasterizer::familyName() const {
    const FT_Face f = faces_[0];
    // Either name may be null in a font, so each is tested before use.
    std::string name = f->family_name != nullptr ? f->family_name : "";
    if (f->style_name != nullptr) {
        name += std::string(" ") + f->style_name;
    }
    return name;
}

}  // namespace fontgen
