// The strings reader is strict and silent: a carriage return, a byte-order mark, a stray quote
// or a duplicate key breaks an entry without any message at run time. These checks catch such
// faults in the shipped files before they reach a screen.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"

namespace {

const char* const kLanguages[] = {"en", "ja"};

std::string stringsPath(const std::string& language) {
    return std::string(KOBETA_SOURCE_DIR) + "/assets/" + language + ".lproj/Localizable.strings";
}

bool readFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    *out = bytes.str();
    return true;
}

struct Entry {
    std::string key;
    std::string value;
};

// Checks a whole strings file against the one layout the reader handles without surprises:
// `"key" = "value";` per line, bare line feeds, UTF-8 without a byte-order mark, no tabs, no
// quote or backslash inside a value, no "=" inside a key, no key twice. Lines starting with
// "//" are comments. Returns one message per problem; fills `entries` in file order.
std::vector<std::string> layoutProblems(const std::string& text, std::vector<Entry>* entries) {
    std::vector<std::string> problems;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        problems.push_back("starts with a byte-order mark");
    }
    const std::size_t bad = eng::Utf8::firstBadByte(text);
    if (bad != std::string::npos) {
        problems.push_back("invalid UTF-8 at byte " + std::to_string(bad));
    }
    if (text.find('\0') != std::string::npos) {
        problems.push_back("contains a NUL byte");
    }
    if (!text.empty() && text.back() != '\n') {
        problems.push_back("last line has no line feed");
    }

    std::set<std::string> seen;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string at = "line " + std::to_string(number) + ": ";
        if (line.find('\r') != std::string::npos) {
            problems.push_back(at + "carriage return");
            continue;
        }
        if (line.find('\t') != std::string::npos) {
            problems.push_back(at + "tab");
            continue;
        }
        if (line.empty() || line.compare(0, 2, "//") == 0) {
            continue;
        }
        const std::string separator = "\" = \"";
        const std::size_t keyEnd = line.find('"', 1);
        if (line.front() != '"' || keyEnd == std::string::npos ||
            line.compare(keyEnd, separator.size(), separator) != 0) {
            problems.push_back(at + "not of the form \"key\" = \"value\";");
            continue;
        }
        const std::string key = line.substr(1, keyEnd - 1);
        const std::size_t valueBegin = keyEnd + separator.size();
        if (line.size() < valueBegin + 2 || line.compare(line.size() - 2, 2, "\";") != 0) {
            problems.push_back(at + "value does not end in a quote and a semicolon");
            continue;
        }
        const std::string value = line.substr(valueBegin, line.size() - 2 - valueBegin);
        if (key.empty() || key.find_first_of("= \\") != std::string::npos) {
            problems.push_back(at + "key is empty or holds '=', a space or a backslash");
        }
        if (value.empty() || value.find_first_of("\"\\") != std::string::npos) {
            problems.push_back(at + "value is empty or holds a quote or a backslash");
        } else if (value.front() == ' ' || value.back() == ' ' || value.back() == ';') {
            problems.push_back(at + "value starts or ends with a character the reader trims");
        }
        if (!seen.insert(key).second) {
            problems.push_back(at + "duplicate key " + key);
        }
        entries->push_back({key, value});
    }
    return problems;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        out += "\n  " + item;
    }
    return out;
}

TEST(StringsFiles, LayoutCheckFindsEachKindOfFault) {
    struct Case {
        const char* fault;
        std::string text;
    };
    const Case bad[] = {
        {"byte-order mark", "\xEF\xBB\xBF\"a\" = \"b\";\n"},
        {"carriage return", "\"a\" = \"b\";\r\n"},
        {"tab", "\"a\"\t= \"b\";\n"},
        {"malformed UTF-8", "\"a\" = \"\xE3\x81\";\n"},  // every kind: the decoder's test
        {"no spaces around =", "\"a\"=\"b\";\n"},
        {"missing =", "\"a\" \"b\";\n"},
        {"missing semicolon", "\"a\" = \"b\"\n"},
        {"quote inside value", "\"a\" = \"say \"hi\"\";\n"},
        {"= inside key", "\"a=b\" = \"c\";\n"},
        {"trailing space in value", "\"a\" = \"b \";\n"},
        {"duplicate key", "\"a\" = \"b\";\n\"a\" = \"c\";\n"},
        {"no final line feed", "\"a\" = \"b\";"},
    };
    for (const Case& c : bad) {
        std::vector<Entry> entries;
        EXPECT_FALSE(layoutProblems(c.text, &entries).empty()) << c.fault;
    }

    std::vector<Entry> entries;
    const std::string good = "// menus\n\n\"a\" = \"x = y<br>z\";\n\"b\" = \"\xE3\x81\x82\";\n";
    EXPECT_TRUE(layoutProblems(good, &entries).empty());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].value, "x = y<br>z");
}

std::map<std::string, std::set<std::string>> loadKeySets() {
    std::map<std::string, std::set<std::string>> keys;
    for (const char* language : kLanguages) {
        std::string text;
        EXPECT_TRUE(readFile(stringsPath(language), &text)) << stringsPath(language);
        std::vector<Entry> entries;
        layoutProblems(text, &entries);
        for (const Entry& entry : entries) {
            keys[language].insert(entry.key);
        }
    }
    return keys;
}

TEST(StringsFiles, BothFilesFollowTheLayout) {
    for (const char* language : kLanguages) {
        std::string text;
        ASSERT_TRUE(readFile(stringsPath(language), &text)) << stringsPath(language);
        std::vector<Entry> entries;
        const std::vector<std::string> problems = layoutProblems(text, &entries);
        EXPECT_TRUE(problems.empty()) << stringsPath(language) << joined(problems);
        EXPECT_FALSE(entries.empty()) << stringsPath(language);
    }
}

TEST(StringsFiles, BothFilesHaveTheSameKeys) {
    std::map<std::string, std::set<std::string>> keys = loadKeySets();
    std::vector<std::string> onlyEn, onlyJa;
    for (const std::string& key : keys["en"]) {
        if (keys["ja"].count(key) == 0) {
            onlyEn.push_back(key);
        }
    }
    for (const std::string& key : keys["ja"]) {
        if (keys["en"].count(key) == 0) {
            onlyJa.push_back(key);
        }
    }
    EXPECT_TRUE(onlyEn.empty()) << "only in en:" << joined(onlyEn);
    EXPECT_TRUE(onlyJa.empty()) << "only in ja:" << joined(onlyJa);
}

std::vector<std::string> fixtureKeys() {
    const std::string listPath = std::string(KOBETA_FIXTURE_DIR) + "/strings_keys.txt";
    std::string list;
    EXPECT_TRUE(readFile(listPath, &list)) << listPath;
    std::vector<std::string> wanted;
    std::istringstream lines(list);
    std::string key;
    while (std::getline(lines, key)) {
        if (!key.empty()) {
            wanted.push_back(key);
        }
    }
    return wanted;
}

std::vector<std::string> missingFrom(const std::set<std::string>& keys,
                                     const std::vector<std::string>& wanted) {
    std::vector<std::string> missing;
    for (const std::string& k : wanted) {
        if (keys.count(k) == 0) {
            missing.push_back(k);
        }
    }
    return missing;
}

// The list holds every key the game looks up, those the code spells out and those it builds
// with a number ("Tips_%02d", "tutorial_%d_%d", ...).
TEST(StringsFiles, EveryKeyOfTheListIsPresent) {
    const std::vector<std::string> wanted = fixtureKeys();
    ASSERT_FALSE(wanted.empty());
    std::map<std::string, std::set<std::string>> keys = loadKeySets();
    for (const char* language : kLanguages) {
        const std::vector<std::string> missing = missingFrom(keys[language], wanted);
        EXPECT_TRUE(missing.empty()) << stringsPath(language) << " lacks:" << joined(missing);
    }
}

struct Literal {
    std::string text;
    std::size_t offset;  // of the opening quote
};

// The string literals of a C++ source, comments and character literals skipped, so a quote
// inside '"' or a commented-out call is not mistaken for a key.
std::vector<Literal> stringLiterals(const std::string& source) {
    std::vector<Literal> out;
    std::size_t i = 0;
    while (i < source.size()) {
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            i = i == std::string::npos ? i : i + 2;
        } else if (source[i] == '\'' || source[i] == '"') {
            const char quote = source[i];
            const std::size_t begin = i++;
            std::string text;
            while (i < source.size() && source[i] != quote) {
                if (source[i] == '\\' && i + 1 < source.size()) {
                    text += source[i++];
                }
                text += source[i++];
            }
            ++i;
            if (quote == '"') {
                out.push_back({text, begin});
            }
        } else {
            ++i;
        }
        if (i == std::string::npos) {
            break;
        }
    }
    return out;
}

// Whether the literal at `offset` is the first argument of a call to `function`.
bool isFirstArgumentOf(const std::string& source, std::size_t offset, const std::string& function) {
    std::size_t at = source.find_last_not_of(" \n", offset == 0 ? 0 : offset - 1);
    if (at == std::string::npos || source[at] != '(') {
        return false;
    }
    const std::size_t nameEnd = source.find_last_not_of(" \n", at - 1);
    return nameEnd != std::string::npos && nameEnd + 1 >= function.size() &&
           source.compare(nameEnd + 1 - function.size(), function.size(), function) == 0;
}

struct CodeKeys {
    std::set<std::string> keys;     // spelled out: getString("Back", ...), addMenuItem(..., "Back")
    std::set<std::string> formats;  // built with numbers: "Tips_%02d"
};

// The keys a source asks the strings table for. A key is the first argument of getString (or
// of a localising helper) or the caption, the last literal, of an addMenuItem call; a format is
// a key-shaped literal with a %d in a file that looks texts up.
void collectKeys(const std::string& source, CodeKeys* found) {
    const std::vector<Literal> literals = stringLiterals(source);
    for (const Literal& l : literals) {
        if (isFirstArgumentOf(source, l.offset, "getString") ||
            isFirstArgumentOf(source, l.offset, "localised")) {
            found->keys.insert(l.text);
        }
    }
    for (std::size_t call = source.find("addMenuItem("); call != std::string::npos;
         call = source.find("addMenuItem(", call + 1)) {
        const std::size_t end = source.find(';', call);
        const Literal* caption = nullptr;
        for (const Literal& l : literals) {
            // An item without a caption ends on its icon's file name.
            const bool image =
                l.text.size() > 4 && l.text.compare(l.text.size() - 4, 4, ".png") == 0;
            if (l.offset > call && l.offset < end && !image) {
                caption = &l;
            }
        }
        if (caption != nullptr) {
            found->keys.insert(caption->text);
        }
    }
    if (source.find("getString(") == std::string::npos) {
        return;
    }
    static const std::regex format("[A-Za-z][A-Za-z0-9_]*(%0?[0-9]?d[A-Za-z0-9_]*)+");
    for (const Literal& l : literals) {
        if (std::regex_match(l.text, format)) {
            found->formats.insert(l.text);
        }
    }
}

// "Tips_%02d" becomes Tips_[0-9]{2}, "tutorial_%d_%d" tutorial_[0-9]+_[0-9]+.
std::regex formatPattern(const std::string& format) {
    static const std::regex conversion("%0?([0-9]?)d");
    std::string pattern;
    std::sregex_iterator it(format.begin(), format.end(), conversion), end;
    std::size_t from = 0;
    for (; it != end; ++it) {
        pattern += format.substr(from, static_cast<std::size_t>(it->position()) - from);
        const std::string width = (*it)[1].str();
        pattern += width.empty() ? "[0-9]+" : "[0-9]{" + width + "}";
        from = static_cast<std::size_t>(it->position() + it->length());
    }
    return std::regex(pattern + format.substr(from));
}

TEST(StringsFiles, KeyScanReadsCallsNotCommentsOrCharacters) {
    const std::string source = R"src(
        const char quote = '"';  // a quote that opens no literal
        label = CTilvLocalize::getString( "Practice_Mode" , "Practice_Mode");
        // getString("commented_out", "commented_out");
        /* addMenuItem(at(0, 0), 0, "icon.png", "in_a_block"); */
        addMenuItem(at(0.3f, 0.6f), kIndexResume, "icon_play.png",
                    "Game_resumed");
        std::snprintf(key, sizeof key, "Tips_%02d", tip);
        std::snprintf(name, sizeof name, "%s.png", key);
        const char* escaped = "say \"hi\"";
    )src";
    CodeKeys found;
    collectKeys(source, &found);
    EXPECT_EQ(found.keys, (std::set<std::string>{"Practice_Mode", "Game_resumed"}));
    EXPECT_EQ(found.formats, (std::set<std::string>{"Tips_%02d"}));
    EXPECT_TRUE(std::regex_match("Tips_07", formatPattern("Tips_%02d")));
    EXPECT_FALSE(std::regex_match("Tips_7", formatPattern("Tips_%02d")));
    EXPECT_TRUE(std::regex_match("tutorial_3_6", formatPattern("tutorial_%d_%d")));
}

// Every key the game's code asks for is in both files, and every key it builds from a format
// has its numbers on the list.
TEST(StringsFiles, EveryKeyTheCodeAsksForIsPresent) {
    namespace fs = std::filesystem;
    CodeKeys found;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(KOBETA_SOURCE_DIR) / "game")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        std::string source;
        ASSERT_TRUE(readFile(entry.path().string(), &source)) << entry.path();
        collectKeys(source, &found);
    }
    ASSERT_FALSE(found.keys.empty() && found.formats.empty()) << "the scan found no look-up";

    const std::vector<std::string> wanted = fixtureKeys();
    const std::vector<std::string> spelled(found.keys.begin(), found.keys.end());
    std::map<std::string, std::set<std::string>> keys = loadKeySets();
    for (const char* language : kLanguages) {
        const std::vector<std::string> missing = missingFrom(keys[language], spelled);
        EXPECT_TRUE(missing.empty()) << stringsPath(language) << " lacks:" << joined(missing);
    }
    for (const std::string& format : found.formats) {
        const std::regex pattern = formatPattern(format);
        bool listed = false;
        for (const std::string& key : wanted) {
            listed = listed || std::regex_match(key, pattern);
        }
        EXPECT_TRUE(listed) << "strings_keys.txt has no key of the form " << format;
    }
}

// A text that merely repeats a key-like name shows the player an identifier. Japanese texts
// never equal their (ASCII) keys; English ones may only where the key is the plain word
// ("Back" = "Back"). No text holds an underscore, the mark of a pasted key.
TEST(StringsFiles, NoTextIsOnlyItsKey) {
    for (const char* language : kLanguages) {
        std::string text;
        ASSERT_TRUE(readFile(stringsPath(language), &text)) << stringsPath(language);
        std::vector<Entry> entries;
        layoutProblems(text, &entries);
        std::vector<std::string> bad;
        for (const Entry& e : entries) {
            const bool identifier = e.key.find_first_of("_.0123456789") != std::string::npos;
            const bool repeats = e.value == e.key && (std::string(language) != "en" || identifier);
            if (repeats || e.value.find('_') != std::string::npos) {
                bad.push_back(e.key + " = " + e.value);
            }
        }
        EXPECT_TRUE(bad.empty()) << stringsPath(language) << joined(bad);
    }
}

}  // namespace
