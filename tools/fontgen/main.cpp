// Bakes the game's bitmap fonts for both resolution directories:
//   kx000       questions and plain numbers (tabular digits and signs)
//   kx000_menu  key digits, stage names, titles, score and timer
//   System      captions and text blocks, Japanese included
// Every character of the strings files is baked into the System font, and every character of
// the title texts (the strings keys of --menu-keys, in every language) into the menu font, so
// texts never lose glyphs.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "tools/fontgen/FontBaker.h"
#include "tools/fontgen/StringsFile.h"

namespace {

using fontgen::FaceSource;
using fontgen::FontRequest;

// Design sizes in points; a point is one pixel in "sd" and two in "hd".
constexpr int kQuestionFontPoints = 32;  // enemies draw it at 0.5, typed numbers at 1.0
constexpr int kMenuFontPoints = 24;      // keys at 1.0, titles, score and timer at 1.5
constexpr int kSystemFontPoints = 15;    // the size of nearly every caption and text block

struct Resolution {
    const char* directory;
    int pixelsPerPoint;
};
constexpr Resolution kResolutions[] = {{"sd", 1}, {"hd", 2}};

struct Options {
    std::string outDir;
    std::string stamp;
    FaceSource latinFace;
    FaceSource cjkFace;
    FaceSource menuCjkFace;               // Japanese of the menu font; cjkFace when not given
    std::vector<std::string> latinTexts;  // shown in every font
    std::vector<std::string> texts;       // shown in the System font only
    std::vector<std::string> extraTexts;  // not strings files: texts the code shows as they are
    std::string menuKeys;                 // keys of the texts spelled in the menu font
};

void usage() {
    std::fprintf(stderr,
                 "usage: kobeta_fontgen --out DIR --latin-face FILE[:INDEX] --cjk-face "
                 "FILE[:INDEX] [--menu-cjk-face FILE[:INDEX]] [--latin-text FILE]... "
                 "[--text FILE]... [--extra-text FILE]... [--menu-keys FILE] [--stamp FILE]\n");
}

FaceSource parseFace(const std::string& arg) {
    FaceSource f;
    const size_t colon = arg.rfind(':');
    if (colon != std::string::npos && colon + 1 < arg.size() &&
        arg.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
        f.path = arg.substr(0, colon);
        f.index = std::stoi(arg.substr(colon + 1));
    } else {
        f.path = arg;
    }
    return f;
}

bool parseArgs(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const std::string v = argv[++i];
        if (a == "--out") {
            o->outDir = v;
        } else if (a == "--stamp") {
            o->stamp = v;
        } else if (a == "--latin-face") {
            o->latinFace = parseFace(v);
        } else if (a == "--cjk-face") {
            o->cjkFace = parseFace(v);
        } else if (a == "--menu-cjk-face") {
            o->menuCjkFace = parseFace(v);
        } else if (a == "--menu-keys") {
            o->menuKeys = v;
        } else if (a == "--latin-text") {
            o->latinTexts.push_back(v);
        } else if (a == "--text") {
            o->texts.push_back(v);
        } else if (a == "--extra-text") {
            o->extraTexts.push_back(v);
        } else {
            return false;
        }
    }
    if (o->menuCjkFace.path.empty()) {
        o->menuCjkFace = o->cjkFace;
    }
    return !o->outDir.empty() && !o->latinFace.path.empty() && !o->cjkFace.path.empty();
}

// Control characters never become glyphs.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool readText(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kobeta_fontgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    *text = buf.str();
    // A bad byte would show as nothing; in a shipped text it is a fault to fix, not to bake.
    const size_t bad = eng::Utf8::firstBadByte(*text);
    if (bad != std::string::npos) {
        std::fprintf(stderr, "kobeta_fontgen: %s: invalid UTF-8 at byte %zu\n", path.c_str(), bad);
        return false;
    }
    return true;
}

void addCharacters(const std::string& text, std::vector<char32_t>& out) {
    for (char32_t c : eng::Utf8::decode(text)) {
        if (!isControl(c)) {
            out.push_back(c);
        }
    }
}

bool readCharacters(const std::string& path, std::vector<char32_t>& out) {
    std::string text;
    if (!readText(path, &text)) {
        return false;
    }
    addCharacters(text, out);
    return true;
}

// The characters of the texts of `keysPath` (one key a line, "#" comments) in every strings
// file. A listed key that a file lacks fails: its title would show the key itself.
bool readTitleCharacters(const std::string& keysPath, const std::vector<std::string>& files,
                         std::vector<char32_t>& out) {
    std::string list;
    if (!readText(keysPath, &list)) {
        return false;
    }
    std::vector<std::string> keys;
    std::istringstream lines(list);
    std::string key;
    while (std::getline(lines, key)) {
        if (!key.empty() && key[0] != '#') {
            keys.push_back(key);
        }
    }
    for (const std::string& f : files) {
        std::string text;
        if (!readText(f, &text)) {
            return false;
        }
        const fontgen::StringsFile::Entries entries = fontgen::StringsFile::parse(text);
        for (const std::string& k : keys) {
            const auto it = entries.find(k);
            if (it == entries.end()) {
                std::fprintf(stderr, "kobeta_fontgen: %s has no text for the title key %s\n",
                             f.c_str(), k.c_str());
                return false;
            }
            addCharacters(it->second, out);
        }
    }
    return true;
}

void addRange(std::vector<char32_t>& out, char32_t first, char32_t last) {
    for (char32_t c = first; c <= last; ++c) {
        out.push_back(c);
    }
}

std::vector<char32_t> printableAscii() {
    std::vector<char32_t> s;
    addRange(s, 0x20, 0x7E);
    s.push_back(0x00D7);  // multiplication sign of the questions
    s.push_back(0x00F7);  // division sign
    return s;
}

// Japanese the texts are likely to need even before the strings files say so.
std::vector<char32_t> japaneseExtras() {
    std::vector<char32_t> s;
    addRange(s, 0x00A0, 0x00FF);  // Latin-1 letters and signs
    addRange(s, 0x2010, 0x2027);  // dashes, quotes, ellipsis
    addRange(s, 0x3000, 0x303F);  // CJK punctuation and brackets
    addRange(s, 0x3041, 0x3096);  // hiragana
    addRange(s, 0x3099, 0x309F);
    addRange(s, 0x30A0, 0x30FF);  // katakana
    addRange(s, 0xFF01, 0xFF5E);  // full-width ASCII, digits included
    addRange(s, 0xFF61, 0xFF9F);  // half-width katakana
    for (char32_t c : std::u32string(U"〇一二三四五六七八九十百千万円年月日時分秒点")) {
        s.push_back(c);
    }
    return s;
}

bool bakeAll(const Options& o) {
    std::vector<char32_t> latinText = printableAscii();
    for (const std::string& f : o.latinTexts) {
        if (!readCharacters(f, latinText)) {
            return false;
        }
    }
    std::vector<char32_t> allText = latinText;
    std::vector<std::string> systemTexts = o.texts;
    systemTexts.insert(systemTexts.end(), o.extraTexts.begin(), o.extraTexts.end());
    for (const std::string& f : systemTexts) {
        if (!readCharacters(f, allText)) {
            return false;
        }
    }
    std::vector<char32_t> menuText = latinText;
    if (!o.menuKeys.empty()) {
        std::vector<std::string> files = o.latinTexts;
        files.insert(files.end(), o.texts.begin(), o.texts.end());
        if (!readTitleCharacters(o.menuKeys, files, menuText)) {
            return false;
        }
    }

    for (const Resolution& r : kResolutions) {
        const std::string dir = o.outDir + "/" + r.directory;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "kobeta_fontgen: cannot create %s\n", dir.c_str());
            return false;
        }
        FontRequest question;
        question.name = "kx000";
        question.faces = {o.latinFace, o.cjkFace};
        question.pixelSize = kQuestionFontPoints * r.pixelsPerPoint;
        question.required = latinText;
        question.tabularFigures = true;

        FontRequest menu = question;
        menu.name = "kx000_menu";
        // Bold like the Latin face, so Japanese titles keep the weight of the others.
        menu.faces = {o.latinFace, o.menuCjkFace};
        menu.pixelSize = kMenuFontPoints * r.pixelsPerPoint;
        menu.required = menuText;
        menu.tabularFigures = false;

        FontRequest system;
        system.name = "System";
        system.faces = {o.cjkFace, o.latinFace};
        system.pixelSize = kSystemFontPoints * r.pixelsPerPoint;
        system.required = allText;
        system.optional = japaneseExtras();

        for (const FontRequest* req : {&question, &menu, &system}) {
            fontgen::BitmapFont font;
            std::string error;
            if (!fontgen::FontBaker::bake(*req, dir, &font, &error)) {
                std::fprintf(stderr, "kobeta_fontgen: %s\n", error.c_str());
                return false;
            }
            std::printf("%s/%s.fnt: %d px, %zu glyphs, %zu page(s) of %dx%d, %zu kerning pairs\n",
                        r.directory, req->name.c_str(), req->pixelSize, font.glyphs.size(),
                        font.pages.size(), font.pages.front().width, font.pages.front().height,
                        font.kernings.size());
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseArgs(argc, argv, &options)) {
        usage();
        return 2;
    }
    if (!bakeAll(options)) {
        return 1;
    }
    if (!options.stamp.empty()) {
        std::ofstream(options.stamp) << "baked\n";
    }
    return 0;
}
