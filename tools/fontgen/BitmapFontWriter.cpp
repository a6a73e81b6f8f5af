/*
 * Turns a packed font into a text description and PNG pages on disk. Glyph coverage is first
 * copied into in-memory RGBA pages at the packed positions, then the description is built as one
 * string and written, and the images follow. Glyphs and placements are matched by index, so both
 * lists must keep the same order and length. A failure stops the work where it is, and files
 * already written stay.
 */
#include "tools/fontgen/BitmapFontWriter.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace fontgen {

std::string BitmapFontWriter::pageFileName(const std::string& name, size_t page) {
    return name + "_" + std::to_string(page) + ".png";
}

// Needs at least one page, since the common line reads the first one, and a non-null error for the
// failure paths.
bool BitmapFontWriter::write(const BitmapFont& font, const std::string& directory,
                             std::string* error) {
    std::vector<std::vector<uint8_t>> pixels;
    for (const PageSize& p : font.pages) {
        // RGB stays white everywhere so filtering at glyph edges never darkens.
        std::vector<uint8_t> rgba(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
            rgba[i + 3] = 0;
        }
        pixels.push_back(std::move(rgba));
    }
    // A blank glyph copies nothing, yet its page index must still be valid; the packer gives it
    // page 0.
    for (size_t g = 0; g < font.glyphs.size(); ++g) {
        const Glyph& glyph = font.glyphs[g];
        const PackedRect& at = font.placements[g];
        const PageSize& page = font.pages[static_cast<size_t>(at.page)];
        std::vector<uint8_t>& dst = pixels[static_cast<size_t>(at.page)];
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                // Four bytes per pixel: on a page 64 wide, a glyph at (1, 1) puts its pixel x=2,
                // y=0 at (1 * 64 + 3) * 4 = 268, and its alpha at 271.
                const size_t o = (static_cast<size_t>(at.y + y) * static_cast<size_t>(page.width) +
                                  static_cast<size_t>(at.x + x)) *
                                 4;
                dst[o + 3] = glyph.coverage[static_cast<size_t>(y * glyph.width + x)];
            }
        }
    }

    std::ostringstream fnt;
    fnt << "info face=\"" << font.faceName << "\" size=" << font.pixelSize
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1"
        << " padding=0,0,0,0 spacing=1,1 outline=0\n";
    // The format has one page size for the whole font, so the first page speaks for all; the
    // packer makes several pages equally large.
    fnt << "common lineHeight=" << font.lineHeight << " base=" << font.base
        << " scaleW=" << font.pages.front().width << " scaleH=" << font.pages.front().height
        << " pages=" << font.pages.size() << " packed=0 alphaChnl=0 redChnl=4 greenChnl=4"
        << " blueChnl=4\n";
    for (size_t p = 0; p < font.pages.size(); ++p) {
        fnt << "page id=" << p << " file=\"" << pageFileName(font.name, p) << "\"\n";
    }
    fnt << "chars count=" << font.glyphs.size() << "\n";
    for (size_t g = 0; g < font.glyphs.size(); ++g) {
        const Glyph& glyph = font.glyphs[g];
        const PackedRect& at = font.placements[g];
        fnt << "char id=" << static_cast<uint32_t>(glyph.codePoint) << " x=" << at.x
            << " y=" << at.y << " width=" << glyph.width << " height=" << glyph.height
            << " xoffset=" << glyph.xoffset << " yoffset=" << glyph.yoffset
            << " xadvance=" << glyph.xadvance << " page=" << at.page << " chnl=15\n";
    }
    fnt << "kernings count=" << font.kernings.size() << "\n";
    for (const KerningPair& k : font.kernings) {
        fnt << "kerning first=" << static_cast<uint32_t>(k.first)
            << " second=" << static_cast<uint32_t>(k.second) << " amount=" << k.amount << "\n";
    }

    const std::string fntPath = directory + "/" + font.name + ".fnt";
    // Binary mode keeps plain line feeds on every platform, so the output does not depend on where
    // the tool runs.
    std::ofstream out(fntPath, std::ios::binary | std::ios::trunc);
    out << fnt.str();
    // Closing before the test flushes the buffer, so a late write error is noticed too.
    out.close();
    if (!out) {
        *error = "cannot write " + fntPath;
        return false;
    }
    for (size_t p = 0; p < font.pages.size(); ++p) {
        const std::string path = directory + "/" + pageFileName(font.name, p);
        const PageSize& size = font.pages[p];
        if (stbi_write_png(path.c_str(), size.width, size.height, 4, pixels[p].data(),
                           size.width * 4) == 0) {
            *error = "cannot write " + path;
            return false;
        }
    }
    // Pages left over from an earlier bake that needed more would mislead.
    for (size_t p = font.pages.size();; ++p) {
        std::error_code ec;
        // Removal goes upward from the first unused number and ends at the first file that is
        // absent or cannot be removed. The error code overload keeps such a failure from throwing,
        // and it does not fail the write.
        if (!std::filesystem::remove(directory + "/" + pageFileName(font.name, p), ec)) {
            break;
        }
    }
    return true;
}

}  // namespace fontgen
