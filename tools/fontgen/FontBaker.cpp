/*
 * Bakes a font request into files by chaining the rasterizer, the packer and the writer.
 * Characters are rendered first, advances are then evened out if asked, kerning is collected, and
 * the bitmaps are packed and written. The glyph order set during rendering carries through to the
 * placements, so glyphs must not be reordered after packing. The caller's result is filled only
 * once the files have been written.
 */
#include "tools/fontgen/FontBaker.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "tools/fontgen/ShelfPacker.h"

namespace fontgen {

namespace {

std::string codePointName(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

bool isTabular(char32_t c) {
    return (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == 0x00D7 || c == 0x00F7;
}

// Gives digits, space and signs the widest digit's advance and shifts each to stay centred. With a
// widest digit of 10, a glyph of advance 7 moves right by 3 / 2 = 1 and gets advance 10. A font
// without digits is left alone.
void applyTabularFigures(std::vector<Glyph>& glyphs) {
    int digitAdvance = 0;
    for (const Glyph& g : glyphs) {
        if (g.codePoint >= '0' && g.codePoint <= '9') {
            digitAdvance = std::max(digitAdvance, g.xadvance);
        }
    }
    if (digitAdvance == 0) {
        return;
    }
    for (Glyph& g : glyphs) {
        if (isTabular(g.codePoint)) {
            g.xoffset += (digitAdvance - g.xadvance) / 2;
            g.xadvance = digitAdvance;
        }
    }
}

}  // namespace

bool FontBaker::bake(const FontRequest& request, const std::string& directory, BitmapFont* result,
                     std::string* error) {
    GlyphRasterizer rasterizer;
    if (!rasterizer.open(request.faces, request.pixelSize, error)) {
        return false;
    }

    // The sets drop duplicates and sort by code point, so a character that is both required and
    // optional is rendered once and still counts as required.
    std::set<char32_t> required(request.required.begin(), request.required.end());
    std::set<char32_t> all(required);
    all.insert(request.optional.begin(), request.optional.end());

    BitmapFont font;
    font.name = request.name;
    font.faceName = rasterizer.familyName();
    font.pixelSize = request.pixelSize;
    font.lineHeight = rasterizer.lineHeight();
    font.base = rasterizer.base();
    std::string missing;
    for (char32_t c : all) {
        Glyph g;
        // A false return from render means either a missing character or a real failure, and only
        // the latter writes a message. Clearing the text first keeps the two apart.
        error->clear();
        if (rasterizer.render(c, g, error)) {
            font.glyphs.push_back(std::move(g));
        } else if (!error->empty()) {
            return false;
        } else if (required.count(c) != 0) {
            missing += " " + codePointName(c);
        }
    }
    if (!missing.empty()) {
        *error = request.name + ": no face has the characters" + missing;
        return false;
    }
    if (request.tabularFigures) {
        applyTabularFigures(font.glyphs);
    }

    if (rasterizer.hasKerning()) {
        for (const Glyph& a : font.glyphs) {
            for (const Glyph& b : font.glyphs) {
                if (a.codePoint > 0x7E || b.codePoint > 0x7E) {
                    continue;
                }
                // Kerning a tabular character would shift the columns that the shared advance
                // lines up.
                if (request.tabularFigures && (isTabular(a.codePoint) || isTabular(b.codePoint))) {
                    continue;
                }
                const int amount = rasterizer.kerning(a, b);
                if (amount != 0) {
                    font.kernings.push_back(KerningPair{a.codePoint, b.codePoint, amount});
                }
            }
        }
    }

    std::vector<PageSize> sizes;
    for (const Glyph& g : font.glyphs) {
        sizes.push_back(PageSize{g.width, g.height});
    }
    // One pixel of padding separates neighbours, and the sizes go in glyph order so that placement
    // i belongs to glyph i.
    ShelfPacker packer(request.maxPageSize, 1);
    if (!packer.pack(sizes)) {
        *error = request.name + ": a glyph is larger than a page";
        return false;
    }
    font.placements = packer.placements();
    font.pages = packer.pages();

    if (!BitmapFontWriter::write(font, directory, error)) {
        return false;
    }
    *result = std::move(font);
    return true;
}

}  // namespace fontgen
