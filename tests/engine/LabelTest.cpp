#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"

namespace {

int countLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Labels over the fonts the build bakes, in the "hd" set (2 pixels per point) unless a test
// switches.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override { useResolution("hd", 2.0f); }
    void TearDown() override {
        eng::FontCache::getInstance().removeAllFonts();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance().setResourceRoot("");
        eng::FileUtils::getInstance().setSearchPaths({});
        eng::FileUtils::getInstance().setSearchResolutionsOrder({});
        eng::AutoreleasePool::getInstance().clear();
    }

    static void useResolution(const char* directory, float factor) {
        eng::FontCache::getInstance().removeAllFonts();
        eng::TextureCache::getInstance().removeAllTextures();
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRoot(KOBETA_ASSET_DIR);
        files.setSearchPaths({"font"});
        files.setSearchResolutionsOrder({directory});
        eng::Director::getInstance()->setContentScaleFactor(factor);
    }

    // The width in points the font's own metrics give a single line.
    static float metricWidth(const eng::BMFont& font, const std::u32string& text) {
        int pixels = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            pixels += font.getGlyph(text[i])->xAdvance;
            if (i > 0) {
                pixels += font.getKerning(text[i - 1], text[i]);
            }
        }
        return static_cast<float>(pixels) / font.getContentScale();
    }

    // Draws the label alone on the null backend, its lower left corner at the origin, and
    // returns the calls.
    std::vector<eng::NullBackend::DrawCall> drawn(eng::Label* label) {
        renderer.setScreen({0, 0, 320, 568}, {320, 568});
        label->setAnchorPoint(eng::Vec2());
        label->visit(&renderer, eng::Mat4());
        renderer.render();
        return backend.getDrawCalls();
    }

    // Left edges of the glyph quads, in drawing order (four vertices per quad: bl br tl tr).
    std::vector<float> quadLefts(eng::Label* label) {
        std::vector<float> lefts;
        for (const auto& call : drawn(label)) {
            for (std::size_t v = 0; v + 3 < call.vertices.size(); v += 4) {
                lefts.push_back(call.vertices[v].x);
            }
        }
        return lefts;
    }

    eng::NullBackend backend;
    eng::Renderer renderer{&backend};
};

TEST_F(LabelTest, SingleLineMeasuresTheFontsAdvancesAndKerningInPoints) {
    eng::Label* label = eng::Label::createWithBMFont("kx000.fnt", "LTA 12");
    ASSERT_NE(label, nullptr);
    const eng::BMFont& font = *label->getFont();
    ASSERT_EQ(font.getContentScale(), 2.0f);
    ASSERT_NE(font.getKerning('L', 'T'), 0) << "the baked font should kern L and T";
    EXPECT_FLOAT_EQ(label->getContentSize().width, metricWidth(font, U"LTA 12"));
    EXPECT_FLOAT_EQ(label->getContentSize().height, font.getLineHeight() / 2.0f);
    EXPECT_EQ(label->getLetterCount(), 6);
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));

    // Kerning moves the T: the pair is narrower (or wider) than its two advances.
    eng::Label* pair = eng::Label::createWithBMFont("kx000.fnt", "LT");
    const float unkerned = (font.getGlyph('L')->xAdvance + font.getGlyph('T')->xAdvance) / 2.0f;
    EXPECT_FLOAT_EQ(pair->getContentSize().width, unkerned + font.getKerning('L', 'T') / 2.0f);

    // Additional kerning opens every gap between neighbours.
    pair->setAdditionalKerning(3.0f);
    label->setAdditionalKerning(3.0f);
    EXPECT_FLOAT_EQ(label->getContentSize().width, metricWidth(font, U"LTA 12") + 5 * 3.0f);
}

TEST_F(LabelTest, HdAndSdFontsGiveTheSameSizeInPoints) {
    eng::Label* hd = eng::Label::createWithBMFont("kx000_menu.fnt", "0123456789");
    eng::Label* hdSystem = eng::Label::createWithSystemFont("Preferences", "System", 15);
    ASSERT_NE(hd, nullptr);
    ASSERT_NE(hdSystem, nullptr);
    const eng::Size hdSize = hd->getContentSize();
    const eng::Size hdSystemSize = hdSystem->getContentSize();
    hd->retain();
    hdSystem->retain();
    useResolution("sd", 1.0f);
    eng::Label* sd = eng::Label::createWithBMFont("kx000_menu.fnt", "0123456789");
    eng::Label* sdSystem = eng::Label::createWithSystemFont("Preferences", "System", 15);
    ASSERT_NE(sd, nullptr);
    ASSERT_NE(sdSystem, nullptr);
    EXPECT_EQ(sd->getFont()->getContentScale(), 1.0f);
    EXPECT_NEAR(sd->getContentSize().width, hdSize.width, 0.05f * hdSize.width);
    EXPECT_NEAR(sd->getContentSize().height, hdSize.height, 1.0f);
    EXPECT_NEAR(sdSystem->getContentSize().width, hdSystemSize.width, 0.08f * hdSystemSize.width);
    EXPECT_NEAR(sdSystem->getContentSize().height, hdSystemSize.height, 1.0f);
    // The system font scales with the size asked for.
    eng::Label* big = eng::Label::createWithSystemFont("Preferences", "System", 30);
    EXPECT_FLOAT_EQ(big->getContentSize().width, 2.0f * sdSystem->getContentSize().width);
    hd->release();
    hdSystem->release();
}

TEST_F(LabelTest, LineFeedsStackLinesAndEachLineIsAligned) {
    eng::Label* label = eng::Label::createWithBMFont("kx000.fnt", " 100\n+999");
    ASSERT_NE(label, nullptr);
    const eng::BMFont& font = *label->getFont();
    const float lineHeight = font.getLineHeight() / 2.0f;
    const float top = metricWidth(font, U" 100");
    const float bottom = metricWidth(font, U"+999");
    EXPECT_EQ(label->getLineCount(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2.0f * lineHeight);
    EXPECT_FLOAT_EQ(label->getContentSize().width, std::max(top, bottom));

    // Quads: the three digits of the first line (the space has none), then "+999".
    const float offset1 = font.getGlyph('1')->xOffset / 2.0f;
    const float offsetPlus = font.getGlyph('+')->xOffset / 2.0f;
    const float spaceAdvance = font.getGlyph(' ')->xAdvance / 2.0f;
    struct Case {
        eng::TextHAlignment align;
        float shift;  // of each line: the free width times 0, 1/2 or 1
    } cases[] = {{eng::TextHAlignment::LEFT, 0.0f},
                 {eng::TextHAlignment::CENTER, 0.5f},
                 {eng::TextHAlignment::RIGHT, 1.0f}};
    const float width = std::max(top, bottom);
    for (const Case& c : cases) {
        label->setAlignment(c.align);
        const std::vector<float> lefts = quadLefts(label);
        ASSERT_EQ(lefts.size(), 7u);
        const float kern = font.getKerning(' ', '1') / 2.0f;
        EXPECT_FLOAT_EQ(lefts[0], (width - top) * c.shift + spaceAdvance + kern + offset1);
        EXPECT_FLOAT_EQ(lefts[3], (width - bottom) * c.shift + offsetPlus);
    }
}

TEST_F(LabelTest, WrapsAtSpacesWithinTheWidthAndAlignsInTheBox) {
    const eng::Size box(120.0f, 200.0f);
    eng::Label* label =
        eng::Label::createWithSystemFont("one two three four five six seven", "System", 15, box,
                                         eng::TextHAlignment::CENTER, eng::TextVAlignment::TOP);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), box);
    EXPECT_GE(label->getLineCount(), 2);
    const float lineHeight = label->getLineHeight();

    // Top alignment: the first line's glyphs sit in the top line of the box.
    const auto calls = drawn(label);
    ASSERT_EQ(calls.size(), 1u);
    float maxX = 0.0f;
    float minX = box.width;
    float maxY = 0.0f;
    for (const auto& v : calls[0].vertices) {
        maxX = std::max(maxX, v.x);
        minX = std::min(minX, v.x);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_LE(maxX, box.width + 1.0f);
    EXPECT_GE(minX, -1.0f);
    EXPECT_GT(maxY, box.height - lineHeight);
    EXPECT_LE(maxY, box.height);

    // Centre and bottom alignment move the block down.
    label->setVerticalAlignment(eng::TextVAlignment::BOTTOM);
    float bottomMaxY = 0.0f;
    const auto bottomCalls = drawn(label);
    for (const auto& v : bottomCalls[0].vertices) {
        bottomMaxY = std::max(bottomMaxY, v.y);
    }
    EXPECT_LE(bottomMaxY, lineHeight * label->getLineCount());

    // A word longer than the width is cut where it overflows instead of overflowing.
    label->setString("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
    EXPECT_GE(label->getLineCount(), 3);
    // Without a width nothing wraps.
    eng::Label* free = eng::Label::createWithBMFont("kx000.fnt", "one two three four five six");
    EXPECT_EQ(free->getLineCount(), 1);
    free->setMaxLineWidth(60.0f);
    EXPECT_GE(free->getLineCount(), 3);
    EXPECT_LE(free->getContentSize().width, 60.0f);
}

TEST_F(LabelTest, JapaneseBreaksBetweenCharactersButNotBeforeClosingMarks) {
    // Twenty-odd characters of 15 points in a 100-point box: several lines, no spaces needed.
    const std::string text = "きょうのもくひょうはせいかいをつづけること。がんばろう！";
    eng::Label* label =
        eng::Label::createWithSystemFont(text, "System", 15, eng::Size(100.0f, 0.0f));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->getLineCount(), 3);
    EXPECT_EQ(label->getContentSize().height, label->getLineCount() * label->getLineHeight());
    EXPECT_EQ(label->getLetterCount(), 28);

    // Break positions: a line never starts with the full stop or the exclamation mark. Glyph
    // quads come in text order, so a quad left of its predecessor starts a line.
    const auto calls = drawn(label);
    ASSERT_EQ(calls.size(), 1u);
    std::vector<uint32_t> visible;
    for (uint32_t cp :
         std::u32string(U"きょうのもくひょうはせいかいをつづけること。がんばろう！")) {
        visible.push_back(cp);
    }
    const auto& v = calls[0].vertices;
    ASSERT_EQ(v.size(), visible.size() * 4);
    int lineStarts = 0;
    for (std::size_t q = 1; q < visible.size(); ++q) {
        if (v[q * 4].x < v[(q - 1) * 4].x) {
            ++lineStarts;
            EXPECT_NE(visible[q], U'。');
            EXPECT_NE(visible[q], U'！');
            EXPECT_NE(visible[q], U'ょ');
        }
    }
    EXPECT_EQ(lineStarts, label->getLineCount() - 1);
}

TEST_F(LabelTest, MissingCharactersAreSkippedAndReportedOnce) {
    ::testing::internal::CaptureStderr();
    eng::Label* label = eng::Label::createWithBMFont("kx000.fnt", "A\u2603B");
    eng::Label* again = eng::Label::createWithBMFont("kx000.fnt", "\u2603\u2603");
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(countLines(log), 1) << log;
    EXPECT_NE(log.find("U+2603"), std::string::npos) << log;
    EXPECT_EQ(label->getLetterCount(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().width, metricWidth(*label->getFont(), U"AB"));
    EXPECT_EQ(again->getLetterCount(), 0);
    // Broken UTF-8 is dropped, not drawn.
    label->setString(std::string("A\xC3") + "B\xE3\x81");
    EXPECT_EQ(label->getLetterCount(), 2);
}

TEST_F(LabelTest, AMissingFontGivesNullWithOneLogLine) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(eng::Label::createWithBMFont("nothere.fnt", "x"), nullptr);
    EXPECT_EQ(eng::Label::createWithBMFont("nothere.fnt", "x"), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(log), 1) << log;
    EXPECT_NE(log.find("nothere.fnt"), std::string::npos);
}

TEST_F(LabelTest, OnePageIsOneDrawCallWithEffectsAndDisplayedColour) {
    eng::Label* label = eng::Label::createWithBMFont("kx000_menu.fnt", "12 34");
    ASSERT_NE(label, nullptr);
    label->setColor(eng::Color3B(255, 0, 0));
    label->setOpacity(128);
    auto calls = drawn(label);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(renderer.getCommandCount(), 1);
    EXPECT_EQ(calls[0].texture, label->getFont()->getPage(0));
    EXPECT_EQ(calls[0].blend, eng::BlendFunc::premultiplied());
    ASSERT_EQ(calls[0].vertexCount, 4u * 4u);  // the space draws nothing
    EXPECT_EQ(calls[0].vertices[0].color, eng::Color4B(128, 0, 0, 128));

    // An outline adds eight copies behind each glyph, in the same call.
    label->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    calls = drawn(label);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].vertexCount, 9u * 4u * 4u);
    EXPECT_EQ(calls[0].vertices[0].color, eng::Color4B(0, 0, 0, 128));
    EXPECT_EQ(calls[0].vertices.back().color, eng::Color4B(128, 0, 0, 128));
    // A shadow is one more copy, offset, under everything else.
    label->enableShadow(eng::Color4B(0, 0, 255, 255), eng::Size(2.0f, -2.0f));
    calls = drawn(label);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].vertexCount, 10u * 4u * 4u);
    EXPECT_EQ(calls[0].vertices[0].color, eng::Color4B(0, 0, 128, 128));
    // Shadows of the four glyphs, their outlines, then the glyphs: the first glyph's own quad.
    const eng::Vertex& glyph = calls[0].vertices[(4u + 8u * 4u) * 4u];
    EXPECT_FLOAT_EQ(calls[0].vertices[0].x, glyph.x + 2.0f);
    EXPECT_FLOAT_EQ(calls[0].vertices[0].y, glyph.y - 2.0f);
    label->disableEffect();
    EXPECT_FALSE(label->isOutlineEnabled());
    EXPECT_FALSE(label->isShadowEnabled());
    EXPECT_EQ(drawn(label)[0].vertexCount, 4u * 4u);
}

}  // namespace
