#pragma once

#include <cstddef>
#include <string>

namespace eng {

// UTF-8 with one rule for bad bytes, the same for every reader of text (labels, the font
// baker, the checks of the strings files): a byte that does not begin a well-formed sequence
// is skipped on its own, and reading goes on at the next byte. Well-formed means the
// shortest form, no surrogate half and nothing above U+10FFFF. A skipped byte shows nothing,
// so a label asks its font for exactly the characters the baker took from the same text.
class Utf8 {
public:
    // The code points of `text`, bad bytes skipped.
    static std::u32string decode(const std::string& text);
    // One code point as UTF-8; nothing for a surrogate half or a value above U+10FFFF.
    static std::string encode(char32_t codePoint);
    // Byte offset of the first bad byte, or std::string::npos when the whole text is
    // well-formed.
    static std::size_t firstBadByte(const std::string& text);
    // `text` with every bad byte replaced by U+FFFD, so that it can be stored or shown as
    // well-formed text without losing the good parts around it.
    static std::string replaceBadBytes(const std::string& text);

private:
    // Length of the well-formed sequence at text[at], its code point in *codePoint; 0 when
    // text[at] is a bad byte.
    static std::size_t sequenceAt(const std::string& text, std::size_t at, char32_t* codePoint);
};

}  // namespace eng
