#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace eng {

// A bitmap font in the text .fnt format: metrics of every character in pixels of its page
// images, the kerning pairs, and the pages as textures. Metrics stay in pixels; divide by
// getContentScale() for points.
class BMFont : public Ref {
public:
    // One character's rectangle on its page and how it sits on the line, in pixels.
    struct Glyph {
        int x = 0;
        int y = 0;  // from the top of the page
        int width = 0;
        int height = 0;
        int xOffset = 0;
        int yOffset = 0;  // from the top of the line
        int xAdvance = 0;
        int page = 0;
    };

    // The font file found through FileUtils, its pages beside it through the texture cache.
    // A missing or malformed file (or page) logs one line naming it and gives null. Autoreleased.
    static BMFont* create(const std::string& fntFile);
    // The same from the file's text; `directory` is where the page images are looked for and
    // `name` is what log lines call the font.
    static BMFont* createWithContents(const std::string& text, const std::string& directory,
                                      const std::string& name);

    const std::string& getName() const { return m_name; }
    // The size the font was rendered at, in pixels (the "info size").
    int getRenderedSize() const { return m_renderedSize; }
    int getLineHeight() const { return m_lineHeight; }
    int getBase() const { return m_base; }
    // Pixels per point: the content scale factor in effect when the font was loaded, the same
    // factor its page textures take.
    float getContentScale() const { return m_contentScale; }

    // Null when the font has no such character.
    const Glyph* getGlyph(uint32_t codePoint) const;
    // The kerning between two characters in pixels, 0 for none.
    int getKerning(uint32_t first, uint32_t second) const;
    std::size_t getGlyphCount() const { return m_glyphs.size(); }
    std::size_t getKerningCount() const { return m_kernings.size(); }

    std::size_t getPageCount() const { return m_pages.size(); }
    Texture2D* getPage(std::size_t index) const;

    // True the first time a missing character is reported for this font: callers log it once.
    bool noteMissing(uint32_t codePoint) const;

private:
    BMFont() = default;
    bool parse(const std::string& text, std::string& error);
    bool loadPages(const std::string& directory, std::string& error);

    std::string m_name;
    int m_renderedSize = 0;
    int m_lineHeight = 0;
    int m_base = 0;
    int m_scaleW = 0;
    int m_scaleH = 0;
    float m_contentScale = 1.0f;
    std::unordered_map<uint32_t, Glyph> m_glyphs;
    std::unordered_map<uint64_t, int> m_kernings;
    std::vector<std::string> m_pageFiles;
    std::vector<RefPtr<Texture2D>> m_pages;
    mutable std::unordered_set<uint32_t> m_reportedMissing;
};

}  // namespace eng
