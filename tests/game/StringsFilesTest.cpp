// The strings reader is strict and silent: a carriage return, a byte-order mark, a stray quote
// or a duplicate key breaks an entry without any message at run time. These checks catch such
// faults in the shipped files before they reach a screen.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <map>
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

TEST(StringsFiles, EveryKeyTheGameLooksUpIsPresent) {
    const std::string listPath = std::string(KOBETA_FIXTURE_DIR) + "/strings_keys.txt";
    std::string list;
    ASSERT_TRUE(readFile(listPath, &list)) << listPath;
    std::vector<std::string> wanted;
    std::istringstream lines(list);
    std::string key;
    while (std::getline(lines, key)) {
        if (!key.empty()) {
            wanted.push_back(key);
        }
    }
    ASSERT_FALSE(wanted.empty());

    std::map<std::string, std::set<std::string>> keys = loadKeySets();
    for (const char* language : kLanguages) {
        std::vector<std::string> missing;
        for (const std::string& k : wanted) {
            if (keys[language].count(k) == 0) {
                missing.push_back(k);
            }
        }
        EXPECT_TRUE(missing.empty()) << stringsPath(language) << " lacks:" << joined(missing);
    }
}

}  // namespace
