/*
 * Turns the text of a font file into a BMFont, or into one log line and null. The text is parsed
 * first, which fills the glyph, kerning and page file tables; the page images are then loaded from
 * those names and the glyph rectangles checked against the real images. Each step returns false
 * with a reason in a shared error string, and the half-built font is deleted. Once loaded, the
 * glyph and kerning tables are only read.
 */
#include "engine/resources/BMFont.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/DisplayMetrics.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace eng {

namespace {

// Far beyond any real font, small enough that sums of them cannot overflow.
constexpr long kMaxMetric = 1 << 16;
// Also bounds the page table that parse allocates straight from the file's number.
constexpr int kMaxPages = 64;
constexpr long kMaxCodePoint = 0x10FFFF;

// One line of the file: its tag and key=value pairs (values may be quoted).
struct Line {
    // Pairs keep the order of the line, and get returns the first match for a repeated key. The
    // pointer it returns lasts until splitLine fills the same Line again.
    std::string tag;
    std::vector<std::pair<std::string, std::string>> pairs;

    const std::string* get(const char* key) const {
        for (const auto& kv : pairs) {
            if (kv.first == key) {
                return &kv.second;
            }
        }
        return nullptr;
    }
};

// Splits page id=0 file="a b.png" into the tag page and the pairs id, 0 and file, a b.png. A blank
// line succeeds with an empty tag, which parse skips. A word without an equals sign, a missing key
// or an unclosed quote gives false.
bool splitLine(const std::string& text, Line& out) {
    out = Line();
    std::size_t i = 0;
    auto space = [&](std::size_t k) {
        return text[k] == ' ' || text[k] == '\t' || text[k] == '\r';
    };
    while (i < text.size() && space(i)) {
        ++i;
    }
    while (i < text.size() && !space(i)) {
        out.tag += text[i++];
    }
    for (;;) {
        while (i < text.size() && space(i)) {
            ++i;
        }
        // Reached after the last pair or after trailing blanks, so both end the line normally.
        if (i >= text.size()) {
            return true;
        }
        std::string key;
        while (i < text.size() && text[i] != '=' && !space(i)) {
            key += text[i++];
        }
        // The equals sign must touch the key: "size =3" stops at the space and is refused.
        if (i >= text.size() || text[i] != '=' || key.empty()) {
            return false;
        }
        ++i;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            // The value runs to the next quote, blanks included; there is no escape for a quote
            // inside it.
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                return false;
            }
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            // May leave the value empty, as in "x= y=2"; readInt then refuses it.
            while (i < text.size() && !space(i)) {
                value += text[i++];
            }
        }
        out.pairs.emplace_back(std::move(key), std::move(value));
    }
}

// The integer under `key`, within [lo, hi]; false when absent or not such a number.
bool readInt(const Line& line, const char* key, long lo, long hi, int& out) {
    const std::string* v = line.get(key);
    if (v == nullptr || v->empty()) {
        return false;
    }
    // strtol stops at the first character it cannot use, so "12px" leaves stop at the p and is
    // refused. It clamps a number too large for long and reports that only through errno, which
    // therefore has to be zeroed first. On failure out keeps its old value.
    char* stop = nullptr;
    errno = 0;
    const long n = std::strtol(v->c_str(), &stop, 10);
    if (*stop != '\0' || errno == ERANGE || n < lo || n > hi) {
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

// Puts the first character in the high half, so order counts: 65 then 86 gives 279172874326, while
// 86 then 65 is a different key. Neither half can spill into the other.
uint64_t pairKey(uint32_t first, uint32_t second) {
    return (static_cast<uint64_t>(first) << 32) | second;
}

}  // namespace

BMFont* BMFont::create(const std::string& fntFile) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(fntFile);
    std::string text;
    if (path.empty() || !files.getContents(path, text)) {
        log("BMFont: cannot find font \"%s\"", fntFile.c_str());
        return nullptr;
    }
    // The pages are looked for beside the font: "fonts/a.fnt" gives "fonts", and a path without a
    // slash gives the current directory.
    const std::size_t slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
    return createWithContents(text, directory, fntFile);
}

BMFont* BMFont::createWithContents(const std::string& text, const std::string& directory,
                                   const std::string& name) {
    auto* font = new BMFont();
    font->m_name = name;
    std::string error;
    // loadPages needs the page names and glyphs that parse stores, and || skips it when parse
    // fails.
    if (!font->parse(text, error) || !font->loadPages(directory, error)) {
        log("BMFont: font \"%s\" is unusable: %s", name.c_str(), error.c_str());
        // Deleted directly because it has not been autoreleased yet; doing both would free it
        // twice.
        delete font;
        return nullptr;
    }
    font->autorelease();
    return font;
}

// Reads line by line and stops at the first bad one. The common line must come before page and
// char lines, whose ranges depend on it; the totals are compared at the end, when all lines are
// in.
bool BMFont::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool haveInfo = false;
    bool haveCommon = false;
    int pageCount = 0;
    // -1 means the file gave no count, and the matching check at the end is then skipped.
    int charCount = -1;
    int kerningCount = -1;
    // Returns false so that a caller can set the error and leave in one statement.
    auto bad = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    Line line;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!splitLine(raw, line)) {
            return bad("unreadable line");
        }
        if (line.tag.empty()) {
            continue;
        }
        if (line.tag == "info") {
            int size = 0;
            if (!readInt(line, "size", -kMaxMetric, kMaxMetric, size) || size == 0) {
                return bad("info without a size");
            }
            m_renderedSize = size < 0 ? -size : size;  // some bakers write the size negated
            haveInfo = true;
        } else if (line.tag == "common") {
            if (!readInt(line, "lineHeight", 1, kMaxMetric, m_lineHeight) ||
                !readInt(line, "base", -kMaxMetric, kMaxMetric, m_base) ||
                !readInt(line, "scaleW", 1, kMaxMetric, m_scaleW) ||
                !readInt(line, "scaleH", 1, kMaxMetric, m_scaleH) ||
                !readInt(line, "pages", 1, kMaxPages, pageCount)) {
                return bad("common needs lineHeight, base, scaleW, scaleH and pages");
            }
            // An empty name marks a page still without a file; the check for repeats and the one
            // after the loop both rely on it.
            m_pageFiles.assign(static_cast<std::size_t>(pageCount), std::string());
            haveCommon = true;
        } else if (line.tag == "page") {
            int id = 0;
            const std::string* file = line.get("file");
            // haveCommon is tested first, since pageCount is still 0 without it.
            if (!haveCommon || !readInt(line, "id", 0, pageCount - 1, id) || file == nullptr ||
                file->empty()) {
                return bad("page needs an id below the page count and a file");
            }
            if (!m_pageFiles[static_cast<std::size_t>(id)].empty()) {
                return bad("page " + std::to_string(id) + " given twice");
            }
            m_pageFiles[static_cast<std::size_t>(id)] = *file;
        } else if (line.tag == "chars") {
            if (!readInt(line, "count", 0, kMaxCodePoint, charCount)) {
                return bad("chars without a count");
            }
        } else if (line.tag == "char") {
            int id = 0;
            Glyph g;
            // The order of the reads matters: x and y must be known before width and height are
            // limited by what is left of the page. With scaleW 256 and x 250, width may be at most
            // 6.
            if (!haveCommon || !readInt(line, "id", 0, kMaxCodePoint, id) ||
                !readInt(line, "x", 0, m_scaleW, g.x) || !readInt(line, "y", 0, m_scaleH, g.y) ||
                !readInt(line, "width", 0, m_scaleW - g.x, g.width) ||
                !readInt(line, "height", 0, m_scaleH - g.y, g.height) ||
                !readInt(line, "xoffset", -kMaxMetric, kMaxMetric, g.xOffset) ||
                !readInt(line, "yoffset", -kMaxMetric, kMaxMetric, g.yOffset) ||
                !readInt(line, "xadvance", -kMaxMetric, kMaxMetric, g.xAdvance) ||
                !readInt(line, "page", 0, pageCount - 1, g.page)) {
                return bad("char with missing or out-of-range fields");
            }
            // A repeated id replaces the earlier glyph and leaves the map smaller: three char
            // lines with one id twice make 2 glyphs, which fails against count=3.
            m_glyphs[static_cast<uint32_t>(id)] = g;
        } else if (line.tag == "kernings") {
            if (!readInt(line, "count", 0, 1L << 24, kerningCount)) {
                return bad("kernings without a count");
            }
        } else if (line.tag == "kerning") {
            int first = 0;
            int second = 0;
            int amount = 0;
            if (!readInt(line, "first", 0, kMaxCodePoint, first) ||
                !readInt(line, "second", 0, kMaxCodePoint, second) ||
                !readInt(line, "amount", -kMaxMetric, kMaxMetric, amount)) {
                return bad("kerning with missing or out-of-range fields");
            }
            // Repeated pairs also collapse into one entry, so they fail a declared count in the
            // same way.
            m_kernings[pairKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] =
                amount;
        } else {
            // Cut to 32 characters so that a file of another kind cannot flood the log line.
            return bad("unknown line \"" + line.tag.substr(0, 32) + "\"");
        }
    }
    if (!haveInfo || !haveCommon) {
        error = "no info or common line";
        return false;
    }
    for (std::size_t i = 0; i < m_pageFiles.size(); ++i) {
        if (m_pageFiles[i].empty()) {
            error = "page " + std::to_string(i) + " has no file";
            return false;
        }
    }
    // A count that the lines do not reach means the file was cut short.
    if (m_glyphs.empty() ||
        (charCount >= 0 && m_glyphs.size() != static_cast<std::size_t>(charCount))) {
        // A font without glyphs is refused even when its count says 0.
        error = "expected " + std::to_string(charCount) + " characters, found " +
                std::to_string(m_glyphs.size());
        return false;
    }
    if (kerningCount >= 0 && m_kernings.size() != static_cast<std::size_t>(kerningCount)) {
        error = "expected " + std::to_string(kerningCount) + " kerning pairs, found " +
                std::to_string(m_kernings.size());
        return false;
    }
    return true;
}

bool BMFont::loadPages(const std::string& directory, std::string& error) {
    // Taken once: a later change of the screen's factor leaves this font's metrics as they are.
    m_contentScale = DisplayMetrics::getInstance().getContentScaleFactor();
    FileUtils& files = FileUtils::getInstance();
    for (const std::string& file : m_pageFiles) {
        const std::string path = directory + "/" + file;
        // Asked separately from decoding, so the error can tell a missing image from an unreadable
        // one.
        if (!files.isFileExist(path)) {
            error = "page \"" + file + "\" not found";
            return false;
        }
        Texture2D* texture = TextureCache::getInstance().addImage(path);
        if (texture == nullptr) {
            error = "page \"" + file + "\" cannot be decoded";
            return false;
        }
        // Added in id order with none skipped, so a glyph's page number indexes m_pages directly.
        m_pages.emplace_back(texture);
    }
    // Glyph rectangles were checked against the declared page size; the images must hold it.
    for (const auto& entry : m_glyphs) {
        const Texture2D* page = m_pages[static_cast<std::size_t>(entry.second.page)].get();
        // With scaleW 512 declared but an image 256 wide, a glyph at x 250 of width 10 passes
        // parse and is refused here, as 260 exceeds 256.
        if (entry.second.x + entry.second.width > page->getPixelWidth() ||
            entry.second.y + entry.second.height > page->getPixelHeight()) {
            error = "character " + std::to_string(entry.first) + " lies outside its page";
            return false;
        }
    }
    return true;
}

const BMFont::Glyph* BMFont::getGlyph(uint32_t codePoint) const {
    auto found = m_glyphs.find(codePoint);
    return found == m_glyphs.end() ? nullptr : &found->second;
}

int BMFont::getKerning(uint32_t first, uint32_t second) const {
    auto found = m_kernings.find(pairKey(first, second));
    return found == m_kernings.end() ? 0 : found->second;
}

Texture2D* BMFont::getPage(std::size_t index) const {
    return index < m_pages.size() ? m_pages[index].get() : nullptr;
}

bool BMFont::noteMissing(uint32_t codePoint) const {
    // insert reports true only for a code point not yet in the set. The set is mutable, so a const
    // font can still remember it.
    return m_reportedMissing.insert(codePoint).second;
}

}  // namespace eng
