#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Size.h"
#include "engine/render/Quad.h"
#include "engine/resources/BMFont.h"
#include "engine/scene/Node.h"

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text drawn from a bitmap font. The content size is the laid-out text box in points (or the
// given dimensions); the anchor defaults to the centre. Lines break at "\n" and, when a width is
// set, at spaces (any two CJK characters may also part); each line is aligned on its own. All
// glyphs of one font page go out as one quad command.
class Label : public Node {
public:
    // A label in a .fnt font; `maxLineWidth` in points, 0 for no wrapping. Null (logged) when the
    // font cannot be loaded.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT,
                                   float maxLineWidth = 0.0f);
    // A label in the system font ("System.fnt", baked from the platform's font) scaled to
    // `fontSize` points; `dimensions` is the text box (width wraps, height holds the vertical
    // alignment; zero parts follow the text). Null (logged) when the font is missing.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size(),
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void setAlignment(TextHAlignment hAlign);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlignment vAlign);
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    // Wrap width in points, 0 for none. Dimensions with a width override it.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return m_maxLineWidth; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_dimensions; }
    // When true, lines may break between any two characters, not only at spaces.
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    // Points added between neighbouring characters.
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return m_additionalKerning; }

    // An outline: copies of the text offset by `size` points in eight directions, drawn behind
    // in the outline colour.
    void enableOutline(const Color4B& color, int size);
    // A drop shadow: one copy offset by `offset` points behind the text.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128),
                      const Size& offset = Size(2.0f, -2.0f));
    // Back to plain text: no outline, no shadow.
    void disableEffect();
    bool isOutlineEnabled() const { return m_outlineSize > 0; }
    bool isShadowEnabled() const { return m_shadow; }

    // Characters laid out (line breaks and characters the font lacks not counted).
    int getLetterCount() const { return static_cast<int>(m_glyphs.size()); }
    int getLineCount() const { return m_lineCount; }
    // Height of one line in points.
    float getLineHeight() const;
    BMFont* getFont() const { return m_font.get(); }

    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Label() = default;
    bool initWithFont(BMFont* font, float pixelToPoint);

private:
    // One laid-out character: its quad corners in points and its texture rectangle.
    struct PlacedGlyph {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
        int page;
    };

    void updateLayout();
    float wrapWidth() const;
    void appendCopies(std::vector<Quad>& quads, const PlacedGlyph& g, float dx, float dy,
                      const Color4B& color) const;

    RefPtr<BMFont> m_font;
    float m_pixelToPoint = 1.0f;  // font pixels to label points
    std::string m_text;
    TextHAlignment m_hAlign = TextHAlignment::LEFT;
    TextVAlignment m_vAlign = TextVAlignment::TOP;
    float m_maxLineWidth = 0.0f;
    Size m_dimensions;
    bool m_breakWithoutSpace = false;
    float m_additionalKerning = 0.0f;

    int m_outlineSize = 0;
    Color4B m_outlineColor;
    bool m_shadow = false;
    Color4B m_shadowColor;
    Size m_shadowOffset;

    std::vector<PlacedGlyph> m_glyphs;
    int m_lineCount = 0;
    std::vector<std::vector<Quad>> m_pageQuads;  // storage for the commands, per page
};

}  // namespace eng
