/*
 * Lays out text in a bitmap font and draws it as quads, with optional shadow and outline.
 * updateLayout() turns the string into lines and then into placed glyphs, and sets the content
 * size; setters that affect positions end by calling it. draw() only reads those glyphs, sorts
 * their quads by font page and sends one command for each page in use. Effects are read at draw
 * time, so changing them needs no new layout. The font must be set before any layout, which is why
 * both create functions call initWithFont() first.
 */
#include "engine/scene/Label.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/VertexColor.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"

namespace eng {

namespace {

constexpr const char* kSystemFontFile = "System.fnt";
// Wrapping tolerates rounding in sums of advances.
constexpr float kWrapSlack = 0.001f;

bool isSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces: a line may part between any two of their characters.
bool isCJK(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // further ideographs
}

// Closing punctuation, small kana and the long-vowel mark never start a line...
bool noBreakBefore(uint32_t c) {
    static const char32_t kList[] =
        U"、。，．・：；？！ー～）」』】〕〉》”’ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ)]},.!?"
        U":;%";
    for (char32_t k : kList) {
        // The literal ends in a zero, which must not count as a listed character.
        if (k != 0 && k == c) {
            return true;
        }
    }
    return false;
}

// ...and opening brackets never end one.
bool noBreakAfter(uint32_t c) {
    static const char32_t kList[] = U"（「『【〔〈《“‘([{";
    for (char32_t k : kList) {
        if (k != 0 && k == c) {
            return true;
        }
    }
    return false;
}

}  // namespace

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlign, float maxLineWidth) {
    BMFont* font = FontCache::getInstance().getFont(fntFile);
    if (font == nullptr) {
        return nullptr;
    }
    auto* label = new Label();
    // Glyph metrics are in pixels; with a content scale of 2, a glyph 40 pixels wide takes 20
    // points.
    if (!label->initWithFont(font, 1.0f / font->getContentScale())) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    // Set directly instead of through the setters, so the layout runs once, in setString().
    label->m_hAlign = hAlign;
    label->m_maxLineWidth = maxLineWidth;
    label->setString(text);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions, TextHAlignment hAlign,
                                   TextVAlignment vAlign) {
    // A named font baked beside the system one is used when present; any other name falls back.
    FontCache& fonts = FontCache::getInstance();
    const std::string named = fontName + ".fnt";
    // The system font's own name skips this lookup and goes to the fallback below, as does a named
    // font that exists but yields null.
    BMFont* font = named != kSystemFontFile && FileUtils::getInstance().isFileExist(named)
                       ? fonts.getFont(named)
                       : nullptr;
    if (font == nullptr) {
        font = fonts.getFont(kSystemFontFile);
    }
    if (font == nullptr || fontSize <= 0.0f) {
        return nullptr;
    }
    auto* label = new Label();
    // Baked at getRenderedSize() pixels, which are getRenderedSize() / scale points.
    if (!label->initWithFont(font, fontSize / static_cast<float>(font->getRenderedSize()))) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    label->m_dimensions = dimensions;
    label->m_hAlign = hAlign;
    label->m_vAlign = vAlign;
    label->setString(text);
    return label;
}

bool Label::initWithFont(BMFont* font, float pixelToPoint) {
    m_font = font;
    m_pixelToPoint = pixelToPoint;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Label::setString(const std::string& text) {
    m_text = text;
    updateLayout();
}

void Label::setAlignment(TextHAlignment hAlign) {
    m_hAlign = hAlign;
    updateLayout();
}

void Label::setVerticalAlignment(TextVAlignment vAlign) {
    m_vAlign = vAlign;
    updateLayout();
}

void Label::setMaxLineWidth(float width) {
    m_maxLineWidth = width;
    updateLayout();
}

void Label::setDimensions(float width, float height) {
    m_dimensions = Size(width, height);
    updateLayout();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    m_breakWithoutSpace = breakWithoutSpace;
    updateLayout();
}

void Label::setAdditionalKerning(float space) {
    m_additionalKerning = space;
    updateLayout();
}

void Label::enableOutline(const Color4B& color, int size) {
    m_outlineColor = color;
    // A size of zero or less turns the outline off.
    m_outlineSize = size > 0 ? size : 0;
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
}

void Label::disableEffect() {
    m_outlineSize = 0;
    m_shadow = false;
}

float Label::getLineHeight() const {
    return static_cast<float>(m_font->getLineHeight()) * m_pixelToPoint;
}

float Label::wrapWidth() const {
    // A fixed box width wins over the maximum line width. If neither is above 0, lines part only
    // at line feeds.
    return m_dimensions.width > 0.0f ? m_dimensions.width : m_maxLineWidth;
}

// Rebuilds everything from m_text: decode, split into paragraphs, wrap each into lines, fix the
// box, then place the glyphs. `lines` and `widths` run in parallel, one width per line.
void Label::updateLayout() {
    m_glyphs.clear();
    m_lineCount = 0;
    const BMFont& font = *m_font;
    const float s = m_pixelToPoint;
    const float wrap = wrapWidth();

    // A laid-out line: characters with their pen positions from the line's start.
    struct Item {
        uint32_t cp;
        const BMFont::Glyph* glyph;
        float x;
    };
    std::vector<std::vector<Item>> lines;
    std::vector<float> widths;

    auto advance = [&](const Item& item) { return static_cast<float>(item.glyph->xAdvance) * s; };
    // Positions of chars[a, b) as one line; returns its width (pen after the last character).
    auto place = [&](const std::vector<Item>& chars, std::size_t a, std::size_t b) {
        std::vector<Item> line;
        float pen = 0.0f;
        for (std::size_t i = a; i < b; ++i) {
            Item item = chars[i];
            // The first character gets no kerning, so a line starts at 0. At scale 1, two
            // characters with advance 10, kerning -1 and additional kerning 2 sit at 0 and 11, and
            // the width is 21.
            if (i > a) {
                pen += static_cast<float>(font.getKerning(chars[i - 1].cp, item.cp)) * s +
                       m_additionalKerning;
            }
            item.x = pen;
            pen += advance(item);
            line.push_back(item);
        }
        lines.push_back(std::move(line));
        widths.push_back(pen);
    };
    auto canBreakBetween = [&](uint32_t a, uint32_t b) {
        // Tested first, so the punctuation rules hold even when breaking without spaces is on.
        if (noBreakBefore(b) || noBreakAfter(a)) {
            return false;
        }
        if (m_breakWithoutSpace) {
            return true;
        }
        // A break comes after a run of spaces and not before it: in "a b" the line may part
        // between the space and b. The spaces thus stay on the upper line, where they are trimmed.
        return (isSpace(a) && !isSpace(b)) || ((isCJK(a) || isCJK(b)) && !isSpace(b));
    };

    const std::u32string text = Utf8::decode(m_text);
    std::vector<Item> para;
    std::size_t at = 0;
    // The `<=` gives a closing line feed its empty last line: for "a\n" the second pass starts at
    // 2, which equals the size. For "a" the index is already past the size, and an empty string
    // gets no line at all.
    while (!text.empty() && at <= text.size()) {
        // One paragraph: the characters up to the next line feed that the font has.
        para.clear();
        for (; at < text.size() && text[at] != '\n'; ++at) {
            const uint32_t cp = text[at];
            // Dropped, so a carriage return with a line feed counts as one line end.
            if (cp == '\r') {
                continue;
            }
            const BMFont::Glyph* glyph = font.getGlyph(cp);
            if (glyph == nullptr) {
                if (font.noteMissing(cp)) {
                    log("Label: font \"%s\" has no character U+%04X", font.getName().c_str(),
                        static_cast<unsigned int>(cp));
                }
                // A character without a glyph leaves no gap; its neighbours are spaced and kerned
                // as if adjacent.
                continue;
            }
            para.push_back({cp, glyph, 0.0f});
        }
        ++at;  // past the line feed (or the end)

        std::size_t start = 0;
        bool placed = false;
        // `placed` lets an empty paragraph through once, so a blank line in the text still takes
        // up its height.
        while (start < para.size() || !placed) {
            placed = true;
            std::size_t lastBreak = start;
            float pen = 0.0f;
            std::size_t i = start;
            for (; i < para.size(); ++i) {
                if (i > start) {
                    // Must add up the same way as place(), or lines would be cut at a different
                    // width from the one they are given.
                    pen += static_cast<float>(font.getKerning(para[i - 1].cp, para[i].cp)) * s +
                           m_additionalKerning;
                    // Noted before the width test, so a break right in front of the overflowing
                    // character can still be used.
                    if (canBreakBetween(para[i - 1].cp, para[i].cp)) {
                        lastBreak = i;
                    }
                }
                const float right = pen + advance(para[i]);
                // The first character of a line is accepted however wide it is, so each pass moves
                // on and the loop ends. Spaces may run over the edge without forcing a break.
                if (wrap > 0.0f && i > start && !isSpace(para[i].cp) && right > wrap + kWrapSlack) {
                    break;
                }
                pen = right;
            }
            // The rest of the paragraph fits and is placed whole, trailing spaces included.
            if (i >= para.size()) {
                place(para, start, para.size());
                break;
            }
            // Over the width: part at the last opportunity, or mid-word when there is none.
            std::size_t cut = lastBreak > start ? lastBreak : i;
            std::size_t end = cut;
            // Stops at one character, so the line handed to place() is not empty.
            while (end > start + 1 && isSpace(para[end - 1].cp)) {
                --end;
            }
            place(para, start, end);
            start = cut;
            // Only a wrapped line loses its leading spaces; those that open a paragraph are kept.
            while (start < para.size() && isSpace(para[start].cp)) {
                ++start;
            }
        }
    }

    float textWidth = 0.0f;
    for (float w : widths) {
        textWidth = w > textWidth ? w : textWidth;
    }
    const float lineHeight = getLineHeight();
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    // Without fixed dimensions the box shrinks to the text, so a label with just a maximum line
    // width is as wide as its widest line, not as that limit.
    const float boxWidth = m_dimensions.width > 0.0f ? m_dimensions.width : textWidth;
    const float boxHeight = m_dimensions.height > 0.0f ? m_dimensions.height : textHeight;
    // y grows upwards, and `top` is the upper edge of the first line. For a box 100 high and text
    // 40 high it is 100 at the top, 70 centred and 40 at the bottom. Centred text taller than its
    // box sticks out equally above and below.
    float top = boxHeight;
    if (m_vAlign == TextVAlignment::CENTER) {
        top = boxHeight - (boxHeight - textHeight) * 0.5f;
    } else if (m_vAlign == TextVAlignment::BOTTOM) {
        top = textHeight;
    }

    for (std::size_t j = 0; j < lines.size(); ++j) {
        float left = 0.0f;
        if (m_hAlign == TextHAlignment::CENTER) {
            left = (boxWidth - widths[j]) * 0.5f;
        } else if (m_hAlign == TextHAlignment::RIGHT) {
            left = boxWidth - widths[j];
        }
        const float lineTop = top - lineHeight * static_cast<float>(j);
        for (const Item& item : lines[j]) {
            const BMFont::Glyph& g = *item.glyph;
            const Texture2D* page = font.getPage(static_cast<std::size_t>(g.page));
            const float pw = static_cast<float>(page->getPixelWidth());
            const float ph = static_cast<float>(page->getPixelHeight());
            PlacedGlyph p;
            p.x0 = left + item.x + static_cast<float>(g.xOffset) * s;
            p.x1 = p.x0 + static_cast<float>(g.width) * s;
            // The offset is measured down from the top of the line, hence the subtraction.
            p.y1 = lineTop - static_cast<float>(g.yOffset) * s;
            p.y0 = p.y1 - static_cast<float>(g.height) * s;
            // Page pixels become fractions of the page: x 64 on a page 256 wide gives 0.25. v
            // grows downwards, so v0 belongs to the upper edge y1.
            p.u0 = static_cast<float>(g.x) / pw;
            p.u1 = static_cast<float>(g.x + g.width) / pw;
            p.v0 = static_cast<float>(g.y) / ph;
            p.v1 = static_cast<float>(g.y + g.height) / ph;
            p.page = g.page;
            m_glyphs.push_back(p);
        }
    }
    m_lineCount = static_cast<int>(lines.size());
    setContentSize(Size(boxWidth, boxHeight));
}

// Moves the four corners and leaves the texture coordinates alone, so a copy shows the same glyph
// elsewhere. The offsets are in the same units as the layout.
void Label::appendCopies(std::vector<Quad>& quads, const PlacedGlyph& g, float dx, float dy,
                         const Color4B& color) const {
    Quad q;
    q.bl = {g.x0 + dx, g.y0 + dy, color, g.u0, g.v1};
    q.br = {g.x1 + dx, g.y0 + dy, color, g.u1, g.v1};
    q.tl = {g.x0 + dx, g.y1 + dy, color, g.u0, g.v0};
    q.tr = {g.x1 + dx, g.y1 + dy, color, g.u1, g.v0};
    quads.push_back(q);
}

void Label::draw(Renderer* renderer, const Mat4& transform) {
    if (renderer == nullptr || m_glyphs.empty()) {
        return;
    }
    const BMFont& font = *m_font;
    // A command carries one texture, so quads are collected by page. The page number of a glyph
    // indexes this vector, which therefore needs a slot for each page of the font.
    m_pageQuads.resize(font.getPageCount());
    for (auto& quads : m_pageQuads) {
        quads.clear();
    }
    const uint8_t opacity = getDisplayedOpacity();
    auto effectColor = [&](const Color4B& c, bool premultiplied) {
        // Scales the effect's alpha by the label's opacity, rounding to the nearest: 128 at
        // opacity 127 gives 16383 / 255, so 64. The label's displayed colour does not tint
        // effects.
        const auto a = static_cast<uint8_t>((static_cast<unsigned int>(c.a) * opacity + 127) / 255);
        return vertexColor(Color3B(c.r, c.g, c.b), a, premultiplied);
    };
    // Effects first, so every copy lies behind the text of its page.
    for (int pass = 0; pass < 3; ++pass) {
        for (const PlacedGlyph& g : m_glyphs) {
            if (g.x1 <= g.x0 || g.y1 <= g.y0) {
                continue;  // spaces
            }
            // Asked page by page, because the vertex colour must match the blend function chosen
            // for that page below.
            const bool premultiplied =
                font.getPage(static_cast<std::size_t>(g.page))->hasPremultipliedAlpha();
            std::vector<Quad>& quads = m_pageQuads[static_cast<std::size_t>(g.page)];
            if (pass == 0 && m_shadow) {
                appendCopies(quads, g, m_shadowOffset.width, m_shadowOffset.height,
                             effectColor(m_shadowColor, premultiplied));
            } else if (pass == 1 && m_outlineSize > 0) {
                const Color4B c = effectColor(m_outlineColor, premultiplied);
                const auto d = static_cast<float>(m_outlineSize);
                // Eight copies around the glyph, the centre left to the text pass. With size 2
                // they are shifted by -2, 0 or 2 on each axis, so an outlined glyph takes nine
                // quads, or ten with a shadow.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (dx != 0 || dy != 0) {
                            appendCopies(quads, g, d * static_cast<float>(dx),
                                         d * static_cast<float>(dy), c);
                        }
                    }
                }
            } else if (pass == 2) {
                appendCopies(quads, g, 0.0f, 0.0f,
                             vertexColor(getDisplayedColor(), opacity, premultiplied));
            }
        }
    }
    for (std::size_t i = 0; i < m_pageQuads.size(); ++i) {
        if (m_pageQuads[i].empty()) {
            continue;
        }
        Texture2D* page = font.getPage(i);
        QuadCommand command;
        // Points into a member vector, so the quads outlive this call; the next draw() overwrites
        // them.
        command.quads = m_pageQuads[i].data();
        command.quadCount = m_pageQuads[i].size();
        command.texture = page;
        command.blend =
            page->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::normal();
        command.transform = transform;
        renderer->addCommand(command);
    }
}

}  // namespace eng
