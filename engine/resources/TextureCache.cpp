#include "engine/resources/TextureCache.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DisplayMetrics.h"
#include "engine/resources/FileUtils.h"

namespace eng {

namespace {
// The largest side a texture may have: what GLES2 hardware commonly takes, and a bound on what a
// damaged or hostile file can make the decoder allocate (a header alone can ask for gigabytes).
constexpr int kMaxImageSide = 4096;

// Whether every chunk of a PNG file, up to its end chunk, lies within the file. The decoder sizes
// its buffer by a chunk's declared length before reading the data: one damaged length makes it
// ask for gigabytes.
bool pngChunksFit(const std::string& bytes) {
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kFraming = 12;  // length, type and checksum around the data
    std::size_t at = kSignature;
    while (at < bytes.size()) {
        if (bytes.size() - at < kFraming) {
            return false;
        }
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
        const std::size_t length = (static_cast<std::size_t>(byte(0)) << 24) |
                                   (static_cast<std::size_t>(byte(1)) << 16) |
                                   (static_cast<std::size_t>(byte(2)) << 8) | byte(3);
        if (length > bytes.size() - at - kFraming) {
            return false;
        }
        if (bytes.compare(at + 4, 4, "IEND") == 0) {
            return true;  // what follows is not read
        }
        at += kFraming + length;
    }
    return true;
}
}  // namespace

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
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    if (stbi_info_from_memory(data, size, &width, &height, &channels) == 0) {
        return fail(stbi_failure_reason());
    }
    if (!pngChunksFit(bytes)) {
        return fail("a chunk runs past the end of the file (cut short or damaged)");
    }
    if (width > kMaxImageSide || height > kMaxImageSide) {
        const std::string why = std::to_string(width) + " x " + std::to_string(height) +
                                " pixels, more than " + std::to_string(kMaxImageSide) +
                                " on a side";
        return fail(why.c_str());
    }
    if (!m_decodePixels) {
        Texture2D* sized = Texture2D::createSized(
            width, height, DisplayMetrics::getInstance().getContentScaleFactor());
        return sized ? keep(key, sized) : fail("empty image");
    }
    stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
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
    return keep(key, texture);
}

Texture2D* TextureCache::keep(const std::string& key, Texture2D* texture) {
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
