/*
 * Checks how strings text is parsed into a table of keys and values, and how getString looks texts
 * up in it. The parse tests hand bytes straight to parseStrings; the fixture tests write a strings
 * file into a language folder and go through getString, which takes the folder from the current
 * language. A loaded table stays in static state, so a test that changes the language or the file
 * after a successful load must call resetForTests first. While nothing has been loaded, a later
 * getString picks up a file written in the meantime.
 */
#include "game/settings/CTilvLocalize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Rand48.h"
#include "engine/resources/FileUtils.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

using Table = CTilvLocalize::Table;

// A string literal with its NUL bytes kept.
template <std::size_t N>
std::string bytesOf(const char (&text)[N]) {
    // N counts the terminator the compiler adds, so N - 1 drops that one and keeps the embedded
    // NULs; building from the bare pointer would stop at the first of them.
    return std::string(text, N - 1);
}

struct LineCase {
    const char* name;
    std::string bytes;
    Table expected;
};

TEST(CTilvLocalizeParse, LineRules) {
    // The expected keys fit one rule: the character just before the equals sign goes, then spaces
    // and quotes are trimmed from both ends. So "key=" leaves "ke", while a quoted key loses only
    // its closing quote or the space after it. Values lose spaces and quotes in front, and spaces,
    // quotes and semicolons behind.
    const LineCase cases[] = {
        {"usual layout", "\"Back\" = \"Back\";", {{"Back", "Back"}}},
        {"no spaces drops the key's closing quote", "\"msg\"=\"a<br>b\";", {{"msg", "a\nb"}}},
        {"unquoted key loses its last letter", "key=value", {{"ke", "value"}}},
        {"value ending in a quote loses it", "\"say\" = \"say \"hi\"\";", {{"say", "say \"hi"}}},
        {"splits at the first equals sign", "\"a\" = \"x=y\";", {{"a", "x=y"}}},
        {"carriage return stays with its quote and semicolon",
         "\"cr\" = \"v\";\r",
         {{"cr", "v\";\r"}}},
        {"only an equals sign", "=", {{"", ""}}},
        {"equals sign first", "= \"v\";", {{"", "v"}}},
        {"quote and equals only", "\" = \"", {{"", ""}}},
        {"lines without equals are skipped",
         "// comment\n\n\"a\" = \"1\";\nplain text",
         {{"a", "1"}}},
        {"tabs are not trimmed", "\t\"t\" = \"v\t\";", {{"\t\"t", "v\t"}}},
        {"backslashes stay", "\"b\" = \"a\\nb\";", {{"b", "a\\nb"}}},
        {"first of two equal keys counts", "\"d\" = \"1\";\n\"d\" = \"2\";", {{"d", "1"}}},
        {"every break replaced", "\"k\" = \"<br><br>x<<br>br>\";", {{"k", "\n\nx<\nbr>"}}},
        {"last line needs no line feed", "\"a\" = \"1\";\n\"b\" = \"2\"", {{"a", "1"}, {"b", "2"}}},
        {"text ends at a NUL byte", bytesOf("\"a\" = \"1\";\n\0\"b\" = \"2\";"), {{"a", "1"}}},
        {"NUL inside a line cuts it", bytesOf("\"a\" = \"12\0\";"), {{"a", "12"}}},
        {"byte-order mark stays in the first key",
         "\xEF\xBB\xBF\"Back\" = \"Back\";",
         {{"\xEF\xBB\xBF\"Back", "Back"}}},
        {"empty file", "", {}},
        {"keys keep bytes beyond ASCII",
         "\"\xE3\x81\x82\" = \"\xE3\x81\x84\";",
         {{"\xE3\x81\x82", "\xE3\x81\x84"}}},
    };
    for (const auto& c : cases) {
        // Whole tables are compared, so a key too many fails just like a missing one.
        EXPECT_EQ(CTilvLocalize::parseStrings(c.bytes), c.expected) << c.name;
    }
}

// Whatever the bytes, parsing ends, and what it keeps follows the trimming rules.
TEST(CTilvLocalizeParse, GarbageAndLongLines) {
    // The constant seed gives the same bytes on each run, so a failure can be repeated.
    eng::Rand48 random(20);
    // Holds the bytes the parser acts on, the pieces of a break tag, and two bytes that are not
    // valid UTF-8 on their own.
    const std::string alphabet = "=\" ;<br>\r\n\t\\\xFF\x80";
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const int length = random.range(0, 200);
        for (int i = 0; i < length; ++i) {
            // About one byte in four comes from the whole range, which starts at 1 because a NUL
            // would end the text early.
            bytes += random.range(0, 3) == 0 ? static_cast<char>(random.range(1, 255))
                                             : alphabet[static_cast<std::size_t>(random.range(
                                                   0, static_cast<int>(alphabet.size()) - 1))];
        }
        for (const auto& [key, value] : CTilvLocalize::parseStrings(bytes)) {
            // An empty key is a legal result, as for a lone equals sign, and front() on an empty
            // string is undefined.
            if (!key.empty()) {
                EXPECT_NE(key.front(), ' ');
                EXPECT_NE(key.front(), '"');
                EXPECT_NE(key.back(), ' ');
                EXPECT_NE(key.back(), '"');
            }
            // A key comes from a single line, so it holds no line feed; a value may, since its
            // breaks turn into them.
            EXPECT_EQ(key.find('\n'), std::string::npos);
            // Holds after one pass: the line feed put in place of a tag keeps the pieces on either
            // side from joining into a new one.
            EXPECT_EQ(value.find("<br>"), std::string::npos);
            if (!value.empty()) {
                // The two ends are held to different sets: a value may start with a semicolon but
                // not end with one.
                EXPECT_EQ(std::string(" \"").find(value.front()), std::string::npos);
                EXPECT_EQ(std::string(" \";").find(value.back()), std::string::npos);
            }
        }
    }

    std::string longValue;
    for (int i = 0; i < 200000; ++i) {
        longValue += "ab<br>";
    }
    const Table table = CTilvLocalize::parseStrings("\"long\" = \"" + longValue + "\";");
    ASSERT_EQ(table.count("long"), 1u);
    const std::string& value = table.at("long");
    // Each six-byte "ab<br>" shrinks to the three bytes "ab" and a line feed, so 1,200,000 bytes
    // become 600,000.
    EXPECT_EQ(value.size(), 200000u * 3u);
    EXPECT_EQ(std::count(value.begin(), value.end(), '\n'), 200000);
}

class CTilvLocalizeTest : public ServicesTestBase {};

TEST_F(CTilvLocalizeTest, LanguageNames) {
    // The order is that of the LanguageType values, as the index is cast to the enum; Japanese is
    // therefore 9.
    const char* names[] = {"ENGLISH",   "CHINESE",    "FRENCH",  "ITALIAN",   "GERMAN",
                           "SPANISH",   "DUTCH",      "RUSSIAN", "KOREAN",    "JAPANESE",
                           "HUNGARIAN", "PORTUGUESE", "ARABIC",  "NORWEGIAN", "POLISH"};
    for (int i = 0; i < 15; ++i) {
        setLanguage(static_cast<eng::LanguageType>(i));
        EXPECT_EQ(CTilvLocalize::getLanguageTypeString(), names[i]);
        EXPECT_EQ(CTilvLocalize::isJapanese(), i == 9) << names[i];
    }
    // One past the last name: the answer must be a fallback, not a read beyond the known names.
    setLanguage(static_cast<eng::LanguageType>(15));
    EXPECT_EQ(CTilvLocalize::getLanguageTypeString(), "unknown");
    EXPECT_FALSE(CTilvLocalize::isJapanese());
}

TEST_F(CTilvLocalizeTest, MissingFileAnswersTheVeryDefaultPointerAndRetries) {
    const char* key = "Back";
    for (int i = 0; i < 3; ++i) {
        // EXPECT_EQ on two char pointers compares addresses, so this asks for the caller's own
        // default back, not for an equal text.
        EXPECT_EQ(CTilvLocalize::getString(key, key), key);
    }
    const auto& paths = eng::FileUtils::getInstance().getSearchPaths();
    // Three failed lookups have run by now, and the folder must have joined the search paths only
    // once.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "en.lproj"), 1);

    // An empty file does not count as loaded, or the text written next would not be found.
    writeStrings("en.lproj", "");
    EXPECT_EQ(CTilvLocalize::getString(key, key), key);

    writeStrings("en.lproj", "\"Back\" = \"Return\";\n");
    EXPECT_STREQ(CTilvLocalize::getString(key, key), "Return");
    EXPECT_EQ(CTilvLocalize::getString(nullptr, "fallback"), std::string("fallback"));
}

TEST_F(CTilvLocalizeTest, FoundTextsLiveUntilTheFrameEnds) {
    writeStrings("en.lproj", "\"Back\" = \"Back\";\n\"Tips\" = \"a<br>b\";\n");
    auto& pool = eng::AutoreleasePool::getInstance();
    pool.clear();
    const char* back = CTilvLocalize::getString("Back", "default");
    const char* tips = CTilvLocalize::getString("Tips", "Tips");
    EXPECT_STREQ(back, "Back");
    EXPECT_STREQ(tips, "a\nb");
    // Each found text puts one object into the pool; a miss returns the caller's pointer and adds
    // nothing.
    EXPECT_EQ(pool.size(), 2u);
    const char* missing = "Nope";
    EXPECT_EQ(CTilvLocalize::getString("Nope", missing), missing);
    EXPECT_EQ(pool.size(), 2u);
    // From here on back and tips must not be read, as the pool held their texts.
    pool.clear();
    EXPECT_EQ(pool.size(), 0u);
}

TEST_F(CTilvLocalizeTest, LanguageChoosesTheFolder) {
    writeStrings("en.lproj", "\"Back\" = \"Back\";\n");
    writeStrings("ja.lproj", "\"Back\" = \"\xE6\x88\xBB\xE3\x82\x8B\";\n");

    // Korean gets the English folder although a Japanese one exists.
    setLanguage(eng::LanguageType::KOREAN);
    EXPECT_STREQ(CTilvLocalize::getString("Back", "x"), "Back");

    // The loaded table and the search paths both have to go; with the old path left in, the
    // English file could still be found.
    CTilvLocalize::resetForTests();
    eng::FileUtils::getInstance().setSearchPaths({});
    setLanguage(eng::LanguageType::JAPANESE);
    EXPECT_STREQ(CTilvLocalize::getString("Back", "x"), "\xE6\x88\xBB\xE3\x82\x8B");
}

TEST_F(CTilvLocalizeTest, OddFilesLoadWhatTheyCan) {
    writeStrings("en.lproj", bytesOf("\xEF\xBB\xBF\"First\" = \"1\";\r\n\"Second\" = \"2\";\r\n"
                                     "\"Third\" = \"3\";\n\0\"Fourth\" = \"4\";\n"));
    // The byte-order mark is part of the stored key, so plain "First" misses and the default comes
    // back instead of "1".
    EXPECT_EQ(std::string(CTilvLocalize::getString("First", "First")), "First");
    // The carriage return is the last character of the line and stops the trimming before it
    // reaches the semicolon and quote.
    EXPECT_STREQ(CTilvLocalize::getString("Second", "Second"), "2\";\r");
    EXPECT_STREQ(CTilvLocalize::getString("Third", "Third"), "3");
    EXPECT_STREQ(CTilvLocalize::getString("Fourth", "none"), "none");
}

// What is wrong with a strings file is said once, naming the file; the game goes on with what
// it could read, or with the keys.
TEST_F(CTilvLocalizeTest, ABadFileIsReportedOnceNamingItAndWhatIsWrong) {
    struct Case {
        const char* name;
        std::string bytes;  // nullptr-free; "missing" writes no file
        const char* said;
        const char* back;  // what getString("Back") answers
    };
    const Case cases[] = {
        {"missing", "", "cannot read en.lproj/Localizable.strings", "Back"},
        {"garbage", "\x89PNG\r\n\x1a\n binary", "no \"key\" = \"value\"; line", "Back"},
        {"utf-16", bytesOf("\xFF\xFE\"\0B\0\"\0 \0=\0"), "NUL byte at offset 3", "Back"},
        {"bad utf-8", "\"Back\" = \"R\xFFturn\";\n", "line 1 is not UTF-8", "R\xFFturn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes each row load and report afresh, whatever the row before it left behind.
        CTilvLocalize::resetForTests();
        const std::string file = resourceRoot() + "/en.lproj/Localizable.strings";
        // Fails in the first round, when there is no file yet; the result does not matter.
        std::remove(file.c_str());
        if (std::string(c.name) != "missing") {
            writeStrings("en.lproj", c.bytes);
        }
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) {
            EXPECT_STREQ(CTilvLocalize::getString("Back", "Back"), c.back);
        }
        const std::string log = ::testing::internal::GetCapturedStderr();
        // Three lookups, one line feed: the report is a single line and is not repeated, even when
        // nothing could be loaded.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        // A missing file is reported by its relative path, the others by the full one.
        if (std::string(c.name) != "missing") {
            EXPECT_NE(log.find(file), std::string::npos) << log;
        }
    }
}

}  // namespace
