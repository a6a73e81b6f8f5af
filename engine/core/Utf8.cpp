/*
 * Converts between UTF-8 bytes and code points, with sequenceAt() as the single judge of what is
 * well-formed. The three readers walk the text with it from front to back, moving on by the length
 * it returns. On 0 they differ: decode() drops the byte, replaceBadBytes() writes U+FFFD for it
 * and firstBadByte() stops there. encode() goes the other way and refuses the same code points.
 */
#include "engine/core/Utf8.h"

#include <iterator>

namespace eng {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr unsigned char kAsciiEnd = 0x80;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;
constexpr unsigned char kContinuationPayload = 0x3F;
constexpr int kContinuationShift = 6;

// The lead byte of each multi-byte form, by length from two bytes up, and the smallest
// code point the form may carry (anything less is overlong).
struct Form {
    unsigned char mask;
    unsigned char bits;
    char32_t minimum;
};
// The order matters: row f describes sequences of kShortestForm + f bytes. A lead byte matches
// when its bits under the mask equal the second value.
constexpr Form kForms[] = {{0xE0, 0xC0, 0x80}, {0xF0, 0xE0, 0x800}, {0xF8, 0xF0, 0x10000}};
constexpr std::size_t kShortestForm = 2;

}  // namespace

std::u32string Utf8::decode(const std::string& text) {
    std::u32string out;
    // Enough for any text, since a code point takes at least one byte.
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = sequenceAt(text, at, &codePoint);
        if (length == 0) {
            // Only one byte is skipped, so a good character after a broken start survives: E2 82
            // 41 drops E2, then 82, and keeps 41 as "A".
            ++at;
            continue;
        }
        out.push_back(codePoint);
        at += length;
    }
    return out;
}

std::size_t Utf8::firstBadByte(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = sequenceAt(text, at, &codePoint);
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return std::string::npos;
}

std::string Utf8::replaceBadBytes(const std::string& text) {
    static const std::string kReplacement = encode(0xFFFD);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = sequenceAt(text, at, &codePoint);
        if (length == 0) {
            // Each bad byte gets its own mark of three bytes, so the result can outgrow the
            // reserved size.
            out += kReplacement;
            ++at;
            continue;
        }
        out.append(text, at, length);
        at += length;
    }
    return out;
}

// Callers must pass at < text.size(). The code point is written only on success.
std::size_t Utf8::sequenceAt(const std::string& text, std::size_t at, char32_t* codePoint) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < kAsciiEnd) {
        *codePoint = lead;
        return 1;
    }
    for (std::size_t f = 0; f < std::size(kForms); ++f) {
        const Form& form = kForms[f];
        if ((lead & form.mask) != form.bits) {
            continue;
        }
        const std::size_t length = kShortestForm + f;
        // Subtracting from the size cannot wrap, because at lies inside the text.
        if (text.size() - at < length) {
            return 0;  // cut off by the end of the text
        }
        // The inverted mask leaves the payload bits of the lead. For C3 A9 that is 3, and the loop
        // makes it (3 << 6) | 0x29 = 0xE9.
        char32_t value = lead & static_cast<unsigned char>(~form.mask);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[at + k]);
            if ((next & kContinuationMask) != kContinuationBits) {
                return 0;
            }
            value = (value << kContinuationShift) | (next & kContinuationPayload);
        }
        // These need the whole value: C0 80 decodes to 0, below the minimum of 0x80, and ED A0 80
        // decodes to the surrogate 0xD800.
        if (value < form.minimum || value > kLastCodePoint ||
            (value >= kFirstSurrogate && value <= kLastSurrogate)) {
            return 0;
        }
        *codePoint = value;
        return length;
    }
    return 0;  // a continuation byte, or a lead byte of no form
}

std::string Utf8::encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            return out;
        }
        // Lead marker plus the top bits, then six bits per byte: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace eng
