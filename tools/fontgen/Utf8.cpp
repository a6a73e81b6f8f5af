/*
 * Decodes UTF-8 strictly into code points and classifies control characters. Decoding stops at the
 * first malformed sequence and reports the offset of its lead byte; code points decoded before it
 * remain in the output, which is appended to and not cleared.
 */
#include "tools/fontgen/Utf8.h"

namespace fontgen {

bool decodeUtf8(const std::string& text, std::vector<char32_t>& out, size_t* errorOffset) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
            minimum = 0x10000;
        } else {
            *errorOffset = i;
            return false;
        }
        if (i + static_cast<size_t>(extra) >= n && extra > 0) {
            *errorOffset = i;
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                *errorOffset = i;
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        // The minimum rejects overlong forms, such as C0 80 for zero; surrogates and values above
        // 0x10FFFF are not valid characters either.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            *errorOffset = i;
            return false;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace fontgen
