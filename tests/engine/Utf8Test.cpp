/*
 * Checks UTF-8 decoding, bad-byte search, replacement and encoding against tables of byte strings.
 * The first test sends each row through decode and firstBadByte, then feeds the output of
 * replaceBadBytes back into both, so the three must agree on which bytes are bad. The second
 * encodes single code points and decodes the result again.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t kValid = std::string::npos;

// Every kind of good and bad sequence, with what decoding keeps and where the first bad
// byte is. Each bad byte is skipped alone, so what follows it still decodes.
TEST(Utf8, DecodesGoodSequencesAndSkipsEachBadByteAlone) {
    struct Case {
        const char* kind;
        // The NUL row passes its length, as a string built from a bare literal would end at the
        // first NUL. A hex escape takes in any hex digit that follows it, so the letters right
        // after one are y, z or Z, never a to f.
        std::string bytes;
        std::u32string decoded;
        // Points at the lead of a broken sequence, not at where it breaks: "A\xE3\x81" gives 1,
        // the place of E3, not 3 where the input ends.
        std::size_t firstBad;
    };
    const Case cases[] = {
        {"empty", "", U"", kValid},
        {"ASCII with a line feed", "Ab 1\n", U"Ab 1\n", kValid},
        {"NUL is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3), kValid},
        {"smallest two-byte", "\xC2\x80", U"\u0080", kValid},
        {"largest two-byte", "\xDF\xBF", U"\u07FF", kValid},
        {"smallest three-byte", "\xE0\xA0\x80", U"\u0800", kValid},
        {"hiragana", "\xE3\x81\x82", U"\u3042", kValid},
        {"just below the surrogates", "\xED\x9F\xBF", U"\uD7FF", kValid},
        {"just above the surrogates", "\xEE\x80\x80", U"\uE000", kValid},
        {"largest three-byte", "\xEF\xBF\xBF", U"\uFFFF", kValid},
        {"smallest four-byte", "\xF0\x90\x80\x80", U"\U00010000", kValid},
        {"largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", kValid},
        {"mixed", "x\xC3\x97y\xF0\x9F\x98\x80", U"x\u00D7y\U0001F600", kValid},

        {"lone continuation", "a\x80z", U"az", 1},
        {"continuations in a row", "\x80\xBF\x80", U"", 0},
        {"overlong two-byte slash", "\xC0\xAF", U"", 0},
        {"overlong two-byte at the edge", "\xC1\xBF", U"", 0},
        {"overlong three-byte", "\xE0\x80\xAF", U"", 0},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", U"", 0},
        {"truncated at the end", "A\xE3\x81", U"A", 1},
        {"truncated before ASCII", "\xE3\x81Z", U"Z", 0},
        {"truncated before a good sequence", "\xE3\xE3\x81\x82", U"\u3042", 0},
        {"two-byte cut by a lead", "\xC3\xC3\xA9", U"\u00E9", 0},
        {"four-byte cut off", "\xF0\x9F\x98", U"", 0},
        {"first surrogate", "\xED\xA0\x80", U"", 0},
        {"last surrogate", "z\xED\xBF\xBF", U"z", 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"", 0},
        {"largest four-byte form", "\xF7\xBF\xBF\xBF", U"", 0},
        {"five-byte form", "\xF8\x88\x80\x80\x80", U"", 0},
        {"byte FF", "ok\xFF", U"ok", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::Utf8::decode(c.bytes), c.decoded) << c.kind;
        EXPECT_EQ(eng::Utf8::firstBadByte(c.bytes), c.firstBad) << c.kind;
        // Replacing keeps every good character where it was and leaves nothing bad.
        const std::string replaced = eng::Utf8::replaceBadBytes(c.bytes);
        EXPECT_EQ(eng::Utf8::firstBadByte(replaced), kValid) << c.kind;
        std::u32string kept = eng::Utf8::decode(replaced);
        // Dropping U+FFFD leaves the good characters only because no row has that character in its
        // own input; a row with EF BF BD would lose it here and fail.
        kept.erase(std::remove(kept.begin(), kept.end(), U'\uFFFD'), kept.end());
        EXPECT_EQ(kept, c.decoded) << c.kind;
    }
    // One replacement character per bad byte, as decoding skips them.
    EXPECT_EQ(eng::Utf8::replaceBadBytes("a\x80z"), "a\xEF\xBF\xBDz");
    // E3 promises three bytes but Z comes third, so E3 and 81 are each replaced: six bytes of
    // output, then Z.
    EXPECT_EQ(eng::Utf8::replaceBadBytes("\xE3\x81Z"), "\xEF\xBF\xBD\xEF\xBF\xBDZ");
}

TEST(Utf8, EncodesEachCodePointInItsShortestFormAndNothingElse) {
    struct Case {
        char32_t codePoint;
        // Empty where the code point has no encoding, as for surrogates and values above 0x10FFFF.
        // Such rows skip the round trip, since an empty string decodes to no character.
        const char* bytes;
    };
    const Case cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x8A2D, "\xE8\xA8\xAD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, ""},
        {0xDFFF, ""},
        {0x110000, ""},
    };
    for (const Case& c : cases) {
        const std::string encoded = eng::Utf8::encode(c.codePoint);
        EXPECT_EQ(encoded, c.bytes) << std::hex << static_cast<unsigned long>(c.codePoint);
        if (!encoded.empty()) {
            EXPECT_EQ(eng::Utf8::decode(encoded), std::u32string(1, c.codePoint));
        }
    }
}

}  // namespace
