/*
 * Checks the reading of bitmap fonts in the text .fnt form: metrics, glyphs, kerning and page
 * images, and the refusal of broken input. The fixture writes a page image into a scratch folder
 * and makes that folder the resource root, and the tests parse font text against it, either a
 * small valid font or the same font with one piece changed. A real font is also cut and scrambled
 * many times over. Caches, resource root and autorelease pool are shared by the process, so they
 * are reset after each test.
 */
#include "engine/resources/BMFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "engine/platform/desktop/PngWriter.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"

namespace {

namespace fs = std::filesystem;

// Counts newline characters, so a last line without one is not counted.
int countLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A two-character font on a 64 x 32 page, written into a scratch folder.
const char* const kSmallFont =
    "info face=\"Small Test\" size=-20 bold=0 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=24 base=18 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"small_0.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=6 xadvance=12 page=0 chnl=15\n"
    "char id=66 x=12 y=0 width=9 height=12 xoffset=2 yoffset=6 xadvance=11 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

class BMFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/kobeta-bmfont-XXXXXX";
        dir = ::mkdtemp(pattern);
        // Four bytes a pixel, 64 x 32 x 4 = 8192 in all, each 255: an opaque white page. Its size
        // has to match scaleW and scaleH in the font text.
        std::vector<uint8_t> pixels(64 * 32 * 4, 255);
        ASSERT_TRUE(eng::PngWriter::write((dir / "small_0.png").string(), pixels.data(), 64, 32));
        eng::FileUtils::getInstance().setResourceRoot(dir.string());
        eng::Director::getInstance()->setContentScaleFactor(1.0f);
    }
    void TearDown() override {
        // Fonts go before the textures of their pages, and the folder goes last. A font or root
        // left behind would be seen by the next test, whose folder has another name.
        eng::FontCache::getInstance().removeAllFonts();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FileUtils::getInstance().setResourceRoot("");
        eng::AutoreleasePool::getInstance().clear();
        fs::remove_all(dir);
    }

    // Parses `text` as a font beside the page; also checks a failure logs exactly one line that
    // names the font.
    eng::BMFont* parse(const std::string& text) {
        ::testing::internal::CaptureStderr();
        eng::BMFont* font = eng::BMFont::createWithContents(text, dir.string(), "case.fnt");
        const std::string log = ::testing::internal::GetCapturedStderr();
        if (font == nullptr) {
            EXPECT_EQ(countLines(log), 1) << log;
            EXPECT_NE(log.find("case.fnt"), std::string::npos) << log;
        }
        return font;
    }

    fs::path dir;
};

TEST_F(BMFontTest, ReadsMetricsKerningAndPages) {
    eng::BMFont* font = parse(kSmallFont);
    ASSERT_NE(font, nullptr);
    // The font text says size=-20; the sign is dropped and the size reads as 20.
    EXPECT_EQ(font->getRenderedSize(), 20);  // written negated by some bakers
    EXPECT_EQ(font->getLineHeight(), 24);
    EXPECT_EQ(font->getBase(), 18);
    EXPECT_EQ(font->getGlyphCount(), 2u);
    const eng::BMFont::Glyph* b = font->getGlyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 12);
    EXPECT_EQ(b->width, 9);
    EXPECT_EQ(b->xOffset, 2);
    EXPECT_EQ(b->yOffset, 6);
    EXPECT_EQ(b->xAdvance, 11);
    EXPECT_EQ(font->getGlyph('C'), nullptr);
    EXPECT_EQ(font->getKerning('A', 'B'), -2);
    // Kerning belongs to an ordered pair: A before B has an entry, B before A has none and gives
    // 0.
    EXPECT_EQ(font->getKerning('B', 'A'), 0);
    ASSERT_EQ(font->getPageCount(), 1u);
    EXPECT_EQ(font->getPage(0)->getPixelWidth(), 64);
}

TEST_F(BMFontTest, MalformedFontsAreRefusedWithOneLogLine) {
    // Changes the first place where the text occurs. The text must be there, because replace
    // throws std::out_of_range when find has found nothing.
    auto with = [](const std::string& from, const std::string& to) {
        std::string text = kSmallFont;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each entry breaks one thing, so a refusal points to one check. For example x=60 with width 9
    // ends at 69 on a page 64 wide, and a count of 3 stands over two char lines. The binary entry
    // gives its length, 17, because it holds zero bytes that would end the string early.
    const std::vector<std::string> cases = {
        "",
        std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17),
        "hello world\n",
        with("size=-20", "size=abc"),
        with("lineHeight=24", "lineHeight=0"),
        with("pages=1", "pages=0"),
        with("page id=0", "page id=1"),
        with("small_0.png", "missing_0.png"),
        with("x=12 y=0 width=9", "x=60 y=0 width=9"),      // beyond the page
        with("xadvance=11 page=0", "xadvance=11 page=3"),  // no such page
        with("chars count=2", "chars count=3"),            // cut short
        with("kernings count=1", "kernings count=4"),
        with("char id=66 x=12", "char id=66 x=12x"),
        with("char id=66 x=12", "char id=99999999999999999999 x=12"),
        with("face=\"Small Test\"", "face=\"Small Test"),
        with("common", "commonx"),
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(parse(cases[i]), nullptr);
    }
}

TEST_F(BMFontTest, CutOrScrambledBakedFontsNeverCrash) {
    // The real baked font, cut at every 37th byte and with random bytes overwritten: each
    // attempt either loads or fails cleanly.
    std::string text;
    ASSERT_TRUE(eng::FileUtils::getInstance().getContents(
        std::string(KOBETA_ASSET_DIR) + "/font/sd/kx000.fnt", text));
    const std::string page = std::string(KOBETA_ASSET_DIR) + "/font/sd";
    // The uncut font must load first; otherwise a wrong page folder would make every cut look
    // correctly refused.
    ASSERT_NE(eng::BMFont::createWithContents(text, page, "kx000.fnt"), nullptr);
    const bool muted = eng::setLogMuted(true);
    int refused = 0;
    for (std::size_t cut = 0; cut < text.size(); cut += 37) {
        refused += eng::BMFont::createWithContents(text.substr(0, cut), page, "cut") == nullptr;
    }
    // A fixed seed repeats the same 200 rounds on each run, so a crash can be reproduced.
    eng::Rand48 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string scrambled = text;
        for (int k = 0; k < 8; ++k) {
            scrambled[static_cast<std::size_t>(random.next()) % scrambled.size()] =
                static_cast<char>(random.next() & 0xFF);
        }
        // The result is left unchecked, because changed bytes may still make a valid font, for
        // instance inside the face name.
        eng::BMFont::createWithContents(scrambled, page, "scrambled");
    }
    eng::setLogMuted(muted);
    // Every cut before the last character line loses characters the header promised.
    EXPECT_GE(refused, static_cast<int>(text.rfind("\nchar ") / 37));
}

TEST_F(BMFontTest, TheCacheKeepsOneFontPerPath) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the cache reads it.
    std::ofstream(dir / "small.fnt") << kSmallFont;
    auto& cache = eng::FontCache::getInstance();
    eng::BMFont* font = cache.getFont("small.fnt");
    ASSERT_NE(font, nullptr);
    // A name under the resource root and the full path lead to the same font object, so the cache
    // goes by the resolved path and not by the text it was given.
    EXPECT_EQ(cache.getFont((dir / "small.fnt").string()), font);
    EXPECT_EQ(font->getName(), "small.fnt");
}

}  // namespace
