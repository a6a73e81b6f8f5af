// Checks the baked bitmap fonts in the build's asset tree: every text the game
// can show has its glyphs, and each .fnt agrees with its page images.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "game/settings/CTilvLocalize.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

// One "char" line: the glyph's rectangle in pixels on its page, its drawing offsets and its
// advance. loadFnt fills this by position, so the order of the fields must match the initializer
// there.
struct FntChar {
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0, page = 0;
};

// What a .fnt says, as far as the tests need it. Kernings keep just their two characters, because
// no test looks at the amount.
struct FntFile {
    int size = 0, lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    // The counts the file declares. They start at -1, which no container size equals, so a file
    // without these lines fails the comparison in checkPages.
    int charsCount = -1, kerningsCount = -1;
    std::vector<std::string> pageFiles;
    std::map<char32_t, FntChar> chars;
    std::vector<std::pair<char32_t, char32_t>> kernings;
};

// Splits the rest of a line, after its tag, into key and value: "id=65 x=10" gives id -> 65 and x
// -> 10. A token without an equals sign is skipped.
std::map<std::string, std::string> fields(std::istringstream& line) {
    std::map<std::string, std::string> out;
    std::string token;
    while (line >> token) {
        const size_t eq = token.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        std::string value = token.substr(eq + 1);
        // Quoted values may hold spaces ("DejaVu Sans Bold").
        if (!value.empty() && value.front() == '"') {
            // The stream has split the value at its spaces, so tokens are joined again until one
            // ends in a quote. The size check keeps a lone opening quote from counting as its own
            // closing one.
            while (value.size() < 2 || value.back() != '"') {
                std::string more;
                if (!(line >> more)) {
                    break;
                }
                value += " " + more;
            }
            value = value.substr(1, value.size() >= 2 ? value.size() - 2 : 0);
        }
        out[token.substr(0, eq)] = value;
    }
    return out;
}

// A missing field fails the test but yields 0, so the rest of the file is still read and checked.
// A value that does not start with a number makes std::stoi throw.
int num(const std::map<std::string, std::string>& f, const std::string& key) {
    const auto it = f.find(key);
    if (it == f.end()) {
        ADD_FAILURE() << "missing field " << key;
        return 0;
    }
    return std::stoi(it->second);
}

// Reads the text form of the format line by line; the first word decides which fields matter, and
// unknown tags are ignored. False means that the file could not be opened, while missing fields,
// page ids out of order and repeated characters are reported as test failures on the way.
bool loadFnt(const std::string& path, FntFile* fnt) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string tag;
        line >> tag;
        const auto f = fields(line);
        if (tag == "info") {
            fnt->size = num(f, "size");
        } else if (tag == "common") {
            fnt->lineHeight = num(f, "lineHeight");
            fnt->base = num(f, "base");
            fnt->scaleW = num(f, "scaleW");
            fnt->scaleH = num(f, "scaleH");
            fnt->pages = num(f, "pages");
        } else if (tag == "page") {
            const int id = num(f, "id");
            // The id itself is not stored: a glyph's page number later indexes the pages by
            // position, so ids must run 0, 1, 2 in file order.
            if (id != static_cast<int>(fnt->pageFiles.size())) {
                ADD_FAILURE() << path << ": page ids out of order";
            }
            fnt->pageFiles.push_back(f.count("file") ? f.at("file") : "");
        } else if (tag == "chars") {
            fnt->charsCount = num(f, "count");
        } else if (tag == "char") {
            FntChar c{num(f, "x"),       num(f, "y"),       num(f, "width"),    num(f, "height"),
                      num(f, "xoffset"), num(f, "yoffset"), num(f, "xadvance"), num(f, "page")};
            const auto id = static_cast<char32_t>(num(f, "id"));
            // emplace leaves an existing entry alone, so the first of two equal ids stays and the
            // second is reported.
            if (!fnt->chars.emplace(id, c).second) {
                ADD_FAILURE() << path << ": char " << id << " listed twice";
            }
        } else if (tag == "kernings") {
            fnt->kerningsCount = num(f, "count");
        } else if (tag == "kerning") {
            fnt->kernings.emplace_back(static_cast<char32_t>(num(f, "first")),
                                       static_cast<char32_t>(num(f, "second")));
        }
    }
    return true;
}

// Collects the characters of the whole file, keys and comments included, not just the translated
// texts. The result may therefore ask for more than the game shows.
std::set<char32_t> textCharacters(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    EXPECT_EQ(eng::Utf8::firstBadByte(text), std::string::npos) << file << " is not valid UTF-8";
    std::set<char32_t> out;
    for (char32_t c : eng::Utf8::decode(text)) {
        // Control characters are not drawn and need no glyph: newline (0x0A) falls below the
        // range, and 0x7F to 0x9F are cut out of it.
        if (c >= 0x20 && !(c >= 0x7F && c <= 0x9F)) {
            out.insert(c);
        }
    }
    return out;
}

// Finds the languages by their folders, so a new .lproj folder with a strings file is picked up
// without a change here.
std::vector<fs::path> stringsFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(KOBETA_SOURCE_DIR) / "assets")) {
        const fs::path f = e.path() / "Localizable.strings";
        if (e.path().extension() == ".lproj" && fs::exists(f)) {
            files.push_back(f);
        }
    }
    return files;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// The characters every font draws: ASCII, the two arithmetic signs and the English texts.
std::set<char32_t> latinCharacters() {
    std::set<char32_t> s;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        s.insert(c);
    }
    s.insert(0x00D7);
    s.insert(0x00F7);
    const fs::path en = fs::path(KOBETA_SOURCE_DIR) / "assets/en.lproj/Localizable.strings";
    const auto t = textCharacters(en);
    s.insert(t.begin(), t.end());
    return s;
}

// Menus spell titles letter by letter in the menu font; the keys of their texts are listed for
// the baker. Every character of those texts, in every language, as the game reads them.
std::set<char32_t> titleCharacters(const std::vector<fs::path>& stringsFiles) {
    std::vector<std::string> keys;
    std::istringstream lines(
        readAll(fs::path(KOBETA_SOURCE_DIR) / "tools/fontgen/menu_font_keys.txt"));
    std::string key;
    while (std::getline(lines, key)) {
        // Blank lines and lines starting with # are no keys.
        if (!key.empty() && key[0] != '#') {
            keys.push_back(key);
        }
    }
    // An empty list would make the title check pass without having looked at a single title.
    EXPECT_FALSE(keys.empty());
    std::set<char32_t> s;
    for (const fs::path& f : stringsFiles) {
        const CTilvLocalize::Table table = CTilvLocalize::parseStrings(readAll(f));
        for (const std::string& k : keys) {
            const auto it = table.find(k);
            EXPECT_NE(it, table.end()) << f << " has no title text " << k;
            if (it != table.end()) {
                for (char32_t c : eng::Utf8::decode(it->second)) {
                    s.insert(c);
                }
            }
        }
    }
    return s;
}

fs::path fontDir(const std::string& resolution) {
    return fs::path(KOBETA_ASSET_DIR) / "font" / resolution;
}

// A failed load is reported but does not stop the test; the caller gets an empty description, in
// which later lookups find no glyphs.
FntFile load(const std::string& resolution, const std::string& name) {
    FntFile fnt;
    const fs::path p = fontDir(resolution) / (name + ".fnt");
    EXPECT_TRUE(loadFnt(p.string(), &fnt)) << "cannot read " << p;
    return fnt;
}

// The cast makes the stream print a number instead of a character. 0x8A2D becomes U+8A2D; short
// values are not padded, so 0x41 becomes U+41.
std::string hex(char32_t c) {
    std::ostringstream o;
    o << "U+" << std::hex << std::uppercase << static_cast<uint32_t>(c);
    return o.str();
}

// Gathers the missing characters first, so that one failure names them all and not just the first.
void expectHas(const FntFile& fnt, const std::set<char32_t>& wanted, const std::string& what) {
    std::string missing;
    for (char32_t c : wanted) {
        if (fnt.chars.count(c) == 0) {
            missing += " " + hex(c);
        }
    }
    EXPECT_TRUE(missing.empty()) << what << " lacks" << missing;
}

const char* const kFonts[] = {"kx000", "kx000_menu", "System"};
const char* const kResolutions[] = {"sd", "hd"};

TEST(FontAssetsTest, EveryTextCharacterHasAGlyph) {
    const auto files = stringsFiles();
    // Pins the number of languages, so a folder that is not found cannot silently shrink the
    // check. Adding a language means raising this count.
    ASSERT_EQ(files.size(), 2u);
    std::set<char32_t> all = latinCharacters();
    for (const auto& f : files) {
        const auto t = textCharacters(f);
        all.insert(t.begin(), t.end());
    }
    // The three fonts have different duties: System must cover the strings files in full, kx000
    // the Latin set alone, and kx000_menu the Latin set plus the title characters.
    const auto latin = latinCharacters();
    std::set<char32_t> menu = titleCharacters(files);
    menu.insert(latin.begin(), latin.end());
    for (const char* res : kResolutions) {
        expectHas(load(res, "System"), all, std::string(res) + "/System.fnt");
        expectHas(load(res, "kx000"), latin, std::string(res) + "/kx000.fnt");
        expectHas(load(res, "kx000_menu"), menu, std::string(res) + "/kx000_menu.fnt");
    }
}

// Texts the code shows as they stand (the Japanese keypad captions, the gallery's sample) are in
// no strings file; their characters must still be in the System font. Debug log lines are never
// drawn.
TEST(FontAssetsTest, EveryCharacterOfTheCodesOwnTextsHasAGlyph) {
    std::set<char32_t> wanted;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(KOBETA_SOURCE_DIR) / "game")) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") {
            continue;
        }
        std::istringstream lines(readAll(e.path()));
        std::string line;
        while (std::getline(lines, line)) {
            // The whole line is skipped, but no more than that line: the later lines of a log call
            // that is broken over several are still scanned.
            if (line.find("logDebug") != std::string::npos) {
                continue;
            }
            for (char32_t c : eng::Utf8::decode(line)) {
                // The source is read as raw text, so a character in a comment counts as well.
                // ASCII is left out here because the test above already asks for it.
                if (c > 0x7E) {
                    wanted.insert(c);
                }
            }
        }
    }
    for (const char* res : kResolutions) {
        expectHas(
            load(res, "System"), wanted,
            std::string(res) + "/System.fnt (list the text in tools/fontgen/literal_texts.txt)");
    }
}

// The .fnt agrees with its pages: sizes, rectangles inside their page, real
// pixels in every rectangle, no two glyphs touching, kernings of known glyphs.
void checkPages(const fs::path& dir, const FntFile& fnt) {
    // The page count must match the list of files before anything is indexed by page. A failed
    // ASSERT leaves this function alone; the calling test goes on.
    ASSERT_GT(fnt.pages, 0);
    ASSERT_EQ(static_cast<int>(fnt.pageFiles.size()), fnt.pages);
    EXPECT_EQ(fnt.charsCount, static_cast<int>(fnt.chars.size()));
    EXPECT_EQ(fnt.kerningsCount, static_cast<int>(fnt.kernings.size()));
    EXPECT_GT(fnt.base, 0);
    EXPECT_LE(fnt.base, fnt.lineHeight);

    // One plane of alpha values per page, row after row, in the order of pageFiles.
    std::vector<std::vector<uint8_t>> alpha;
    for (const std::string& file : fnt.pageFiles) {
        int w = 0, h = 0, n = 0;
        const std::string path = (dir / file).string();
        // Asking for 4 channels gives four bytes per pixel whatever the file holds; n merely
        // receives the file's own channel count.
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr) << "cannot load " << path;
        EXPECT_EQ(w, fnt.scaleW);
        EXPECT_EQ(h, fnt.scaleH);
        // A power of two has a single bit set, so clearing it with w - 1 leaves 0: 512 & 511 is 0,
        // while 500 & 499 is 496.
        EXPECT_EQ(w & (w - 1), 0) << "width is not a power of two";
        EXPECT_EQ(h & (h - 1), 0) << "height is not a power of two";
        std::vector<uint8_t> a(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (size_t i = 0; i < a.size(); ++i) {
            // The fourth byte of each pixel is its alpha, the one channel the checks below look
            // at.
            a[i] = px[i * 4 + 3];
        }
        stbi_image_free(px);
        alpha.push_back(std::move(a));
    }

    std::vector<std::pair<char32_t, FntChar>> drawn;
    for (const auto& [id, c] : fnt.chars) {
        // The page indexes alpha below, so a bad one has to stop the function and not just be
        // noted.
        ASSERT_GE(c.page, 0);
        ASSERT_LT(c.page, fnt.pages);
        EXPECT_GE(c.x, 0) << hex(id);
        EXPECT_GE(c.y, 0) << hex(id);
        EXPECT_LE(c.x + c.width, fnt.scaleW) << hex(id);
        EXPECT_LE(c.y + c.height, fnt.scaleH) << hex(id);
        // A glyph without area, as a space may be, has no pixels to look at. One that runs past
        // the right or bottom edge has been reported above, and reading it would leave the page.
        if (c.width == 0 || c.height == 0 || c.x + c.width > fnt.scaleW ||
            c.y + c.height > fnt.scaleH) {
            continue;
        }
        drawn.emplace_back(id, c);
        int peak = 0;
        const auto& a = alpha[static_cast<size_t>(c.page)];
        for (int y = c.y; y < c.y + c.height; ++y) {
            for (int x = c.x; x < c.x + c.width; ++x) {
                // Pixel (x, y) sits at y * scaleW + x: on a page 256 wide, x = 5 and y = 2 give
                // 517.
                peak = std::max<int>(peak, a[static_cast<size_t>(y * fnt.scaleW + x)]);
            }
        }
        EXPECT_GT(peak, 0) << hex(id) << " has an empty rectangle";
    }
    // Glyphs keep a pixel of space between them so filtering never
    // mixes neighbours.
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a glyph with itself.
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const FntChar& a = drawn[i].second;
            const FntChar& b = drawn[j].second;
            // The strict comparison is what demands the gap. A glyph at x = 10 with width 5 covers
            // columns 10 to 14; a neighbour at 15 counts as touching, one at 16 leaves column 15
            // free. A gap in one direction is enough, and glyphs on different pages cannot touch.
            const bool apart = a.page != b.page || a.x + a.width < b.x || b.x + b.width < a.x ||
                               a.y + a.height < b.y || b.y + b.height < a.y;
            EXPECT_TRUE(apart) << hex(drawn[i].first) << " touches " << hex(drawn[j].first);
        }
    }
    for (const auto& [first, second] : fnt.kernings) {
        EXPECT_TRUE(fnt.chars.count(first) && fnt.chars.count(second))
            << "kerning " << hex(first) << " " << hex(second);
    }
}

TEST(FontAssetsTest, DescriptionsAgreeWithTheirPages) {
    for (const char* res : kResolutions) {
        for (const char* name : kFonts) {
            // The checks are shared by six descriptions, so the trace tells which one a failure
            // belongs to.
            SCOPED_TRACE(std::string(res) + "/" + name);
            checkPages(fontDir(res), load(res, name));
        }
    }
}

TEST(FontAssetsTest, HdMetricsAreTwiceSd) {
    for (const char* name : kFonts) {
        SCOPED_TRACE(name);
        const FntFile sd = load("sd", name);
        const FntFile hd = load("hd", name);
        // The nominal size must double exactly; just the measured values below get a tolerance.
        EXPECT_EQ(hd.size, 2 * sd.size);
        EXPECT_EQ(hd.chars.size(), sd.chars.size());
        // Hinting rounds each sd edge to a whole pixel, so allow two sd pixels.
        auto near2x = [](int h, int s) { return std::abs(h - 2 * s) <= std::max(4, s / 10); };
        // With an sd value of 30 the allowance is max(4, 3) = 4, so hd may be 56 to 64. From 50
        // upwards the tenth takes over: 60 allows 6.
        EXPECT_TRUE(near2x(hd.lineHeight, sd.lineHeight)) << hd.lineHeight << " " << sd.lineHeight;
        EXPECT_TRUE(near2x(hd.base, sd.base)) << hd.base << " " << sd.base;
        for (char32_t c : {U'0', U'M', U'g', U'W'}) {
            // Stops here when a sample is missing, because at() below would throw.
            ASSERT_TRUE(sd.chars.count(c) && hd.chars.count(c));
            EXPECT_TRUE(near2x(hd.chars.at(c).xadvance, sd.chars.at(c).xadvance)) << hex(c);
            EXPECT_TRUE(near2x(hd.chars.at(c).height, sd.chars.at(c).height)) << hex(c);
        }
    }
}

// Questions pad their first line with spaces so the two numbers line up; that
// only works when spaces, digits and signs share one advance.
TEST(FontAssetsTest, QuestionFontHasTabularDigitsAndSigns) {
    for (const char* res : kResolutions) {
        const FntFile fnt = load(res, "kx000");
        ASSERT_TRUE(fnt.chars.count(U'0'));
        // The zero sets the measure that the other digits, the space and the signs must meet.
        const int advance = fnt.chars.at(U'0').xadvance;
        for (char32_t c : std::u32string(U"0123456789 +-\u00D7\u00F7")) {
            ASSERT_TRUE(fnt.chars.count(c)) << hex(c);
            EXPECT_EQ(fnt.chars.at(c).xadvance, advance) << res << " " << hex(c);
        }
        // Equal advances are not enough: a kerning pair would still move a glyph, so no pair may
        // have one of these characters on either side.
        for (const auto& [first, second] : fnt.kernings) {
            EXPECT_FALSE(
                std::u32string(U"0123456789 +-\u00D7\u00F7").find(first) != std::u32string::npos ||
                std::u32string(U"0123456789 +-\u00D7\u00F7").find(second) != std::u32string::npos)
                << "kerning would shift the columns: " << hex(first) << " " << hex(second);
        }
    }
}

// Runs the baker on one extra text file into a scratch directory, with a list of title keys when
// `menuKeys` is not empty; returns its exit status and what it printed on stderr.
int bakeWithText(const std::string& text, const fs::path& out, std::string* errors,
                 const std::string& menuKeys = "") {
    // Wipes the folder first, so nothing from an earlier bake can be taken for output of this one.
    // The caller must pass a folder whose contents may be lost.
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path textFile = out / "extra.strings";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // baker starts.
    std::ofstream(textFile, std::ios::binary) << text;
    std::string keysArg;
    if (!menuKeys.empty()) {
        const fs::path keysFile = out / "menu_keys.txt";
        std::ofstream(keysFile, std::ios::binary) << menuKeys;
        keysArg = " --menu-keys \"" + keysFile.string() + "\"";
    }
    const fs::path log = out / "stderr.txt";
    // The paths are quoted because they may contain spaces. Normal output is dropped and stderr
    // goes to a file, which is read back once the command has ended.
    const std::string cmd = std::string("\"") + KOBETA_FONTGEN_EXE + "\" --out \"" + out.string() +
                            "\" --latin-face \"" + KOBETA_FONT_LATIN + "\" --cjk-face \"" +
                            KOBETA_FONT_CJK + "\" --text \"" + textFile.string() + "\"" + keysArg +
                            " >/dev/null 2>\"" + log.string() + "\"";
    // The tests just compare this value with 0, which stands for a successful run.
    const int status = std::system(cmd.c_str());
    std::ifstream in(log);
    std::ostringstream buf;
    buf << in.rdbuf();
    *errors = buf.str();
    return status;
}

fs::path scratch(const std::string& name) {
    // Per process, so two test runs on one machine never share a folder.
    return fs::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
}

TEST(FontBakerTest, StopsTheBuildOnTextItCannotShow) {
    // In the first text the byte C3 announces a two-byte character, but a quote follows. The
    // second is well-formed UTF-8 for U+10FFFD, so it gets past decoding and must fail at the
    // search for a glyph.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"\"Back\" = \"\xC3\";\n", "invalid UTF-8"},         // every kind: the decoder's test
        {"\"Back\" = \"\xF4\x8F\xBF\xBD\";\n", "U+10FFFD"},  // in no face
    };
    for (const auto& c : cases) {
        std::string errors;
        EXPECT_NE(bakeWithText(c.text, scratch("fontgen_bad"), &errors), 0) << c.message;
        // The message is checked as well as the status, so a baker that fails for some other
        // reason does not pass.
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

// The menu font takes the characters of the listed title texts and nothing else of the file; a
// listed key the file lacks stops the bake.
TEST(FontBakerTest, BakesTitleTextsIntoTheMenuFont) {
    const std::string text =
        "// titles\n\"title_Preferences\" = \"\xE8\xA8\xAD\xE5\xAE\x9A\";\n"  // 設定
        "\"Back\" = \"\xE3\x82\x82\";\n";                                     // も
    const fs::path out = scratch("fontgen_titles");
    std::string errors;
    ASSERT_EQ(bakeWithText(text, out, &errors, "# titles\ntitle_Preferences\n"), 0) << errors;
    FntFile menu;
    ASSERT_TRUE(loadFnt((out / "hd" / "kx000_menu.fnt").string(), &menu));
    // These are the two characters of the title text: the bytes E8 A8 AD decode to U+8A2D and E5
    // AE 9A to U+5B9A.
    EXPECT_EQ(menu.chars.count(U'\u8A2D'), 1u);
    EXPECT_EQ(menu.chars.count(U'\u5B9A'), 1u);
    EXPECT_EQ(menu.chars.count(U'\u3082'), 0u) << "a caption's character in the menu font";
    checkPages(out / "hd", menu);

    // The same text with a key it does not contain. This call wipes the folder again, which is why
    // the pages were checked before it.
    EXPECT_NE(bakeWithText(text, out, &errors, "title_Missing\n"), 0);
    EXPECT_NE(errors.find("title_Missing"), std::string::npos) << errors;
    fs::remove_all(out);
}

TEST(FontBakerTest, SpillsLargeCharacterSetsOntoSeveralPages) {
    std::string text = "\"many\" = \"";
    std::set<char32_t> wanted;
    // Covers 0x4E00 to 0x53FF, which is 0x600 or 1536 characters, to outgrow a single page.
    for (char32_t c = 0x4E00; c < 0x5400; ++c) {
        wanted.insert(c);
        // Writes the three-byte UTF-8 form, which fits since the range lies between U+0800 and
        // U+FFFF. 0x4E00 gives E4 from its top four bits, B8 from the middle six and 80 from the
        // last six.
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    text += "\";\n";
    const fs::path out = scratch("fontgen_many");
    std::string errors;
    ASSERT_EQ(bakeWithText(text, out, &errors), 0) << errors;
    FntFile fnt;
    ASSERT_TRUE(loadFnt((out / "hd" / "System.fnt").string(), &fnt));
    EXPECT_GE(fnt.pages, 2);
    // Noto lacks a few of these ideographs, so most, not all, must be there.
    size_t found = 0;
    for (char32_t c : wanted) {
        found += fnt.chars.count(c);
    }
    // In whole numbers 1536 * 9 / 10 is 1382, so at least 1383 of the characters must be present.
    EXPECT_GT(found, wanted.size() * 9 / 10);
    // With several pages, this also proves that glyphs point at the page that really holds their
    // pixels.
    checkPages(out / "hd", fnt);
    fs::remove_all(out);
}

}  // namespace
