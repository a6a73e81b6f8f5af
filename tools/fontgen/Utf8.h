#pragma once

#include <string>
#include <vector>

namespace fontgen {

// Decodes UTF-8 text into code points. Returns false (with the byte offset of
// the first bad sequence in *errorOffset) on malformed, overlong or surrogate
// sequences, so a broken strings file stops the bake instead of losing glyphs.
bool decodeUtf8(const std::string& text, std::vector<char32_t>& out, size_t* errorOffset);

// Control characters never become glyphs.
bool isControl(char32_t c);

}  // namespace fontgen
