#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/RefPtr.h"
#include "engine/resources/BMFont.h"

namespace eng {

// Bitmap fonts by the full path FileUtils resolves their name to, parsed once and kept.
class FontCache {
public:
    static FontCache& getInstance();

    // The font of a .fnt file, or null when it is missing or malformed (logged
    // once; the file is not read again).
    BMFont* getFont(const std::string& fntFile);
    void removeAllFonts();

private:
    FontCache() = default;

    std::unordered_map<std::string, RefPtr<BMFont>> m_fonts;
    std::unordered_set<std::string> m_failed;
};

}  // namespace eng
