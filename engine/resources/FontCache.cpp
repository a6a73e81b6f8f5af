#include "engine/resources/FontCache.h"

#include "engine/resources/FileUtils.h"

namespace eng {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

BMFont* FontCache::getFont(const std::string& fntFile) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(fntFile);
    const std::string& key = path.empty() ? fntFile : path;
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) {
        return found->second.get();
    }
    // A broken font is reported once and not parsed again on every label that asks for it.
    if (m_failed.count(key) != 0) {
        return nullptr;
    }
    BMFont* font = BMFont::create(fntFile);
    if (font == nullptr) {
        m_failed.insert(key);
        return nullptr;
    }
    m_fonts[key] = font;
    return font;
}

void FontCache::removeAllFonts() {
    m_fonts.clear();
    m_failed.clear();
}

}  // namespace eng
