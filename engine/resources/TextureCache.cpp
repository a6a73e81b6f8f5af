#include "engine/resources/TextureCache.h"

#include <stb_image.h>

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/DisplayMetrics.h"
#include "engine/resources/FileUtils.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    const std::string& key = path.empty() ? filename : path;
    auto found = m_textures.find(key);
    if (found != m_textures.end()) {
        return found->second.get();
    }
    // A missing asset is looked for again (it may appear), but reported only once.
    auto fail = [&](const char* why) -> Texture2D* {
        if (m_failed.insert(key).second) {
            log("TextureCache: cannot load image \"%s\": %s", filename.c_str(), why);
        }
        return nullptr;
    };
    if (path.empty()) {
        return fail("file not found");
    }
    std::string bytes;
    if (!FileUtils::getInstance().getContents(path, bytes) || bytes.empty()) {
        return fail("file cannot be read");
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return fail(stbi_failure_reason());
    }
    // Premultiplied, so additive blending of an image's transparent parts adds nothing and
    // linear filtering does not bleed the colour of invisible pixels.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i) {
        stbi_uc* p = pixels + i * 4;
        const unsigned int a = p[3];
        p[0] = static_cast<stbi_uc>((p[0] * a + 127) / 255);
        p[1] = static_cast<stbi_uc>((p[1] * a + 127) / 255);
        p[2] = static_cast<stbi_uc>((p[2] * a + 127) / 255);
    }
    Texture2D* texture = Texture2D::createWithPixels(
        pixels, width, height, DisplayMetrics::getInstance().getContentScaleFactor(), true);
    stbi_image_free(pixels);
    if (texture == nullptr) {
        return fail("empty image");
    }
    m_failed.erase(key);
    m_textures[key] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (texture) {
        m_textures[key] = texture;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = m_textures.find(key);
    if (found == m_textures.end()) {
        const std::string path = FileUtils::getInstance().fullPathForFilename(key);
        found = m_textures.find(path);
    }
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
    m_failed.clear();
}

}  // namespace eng
