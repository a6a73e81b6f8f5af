#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace eng {

// Textures by the full path FileUtils resolves their name to, decoded once and kept. Their size
// in points is pixels / the director's content scale factor at decoding.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture of an image file (PNG). A missing or undecodable file logs one line naming it
    // (the first time only) and gives null.
    Texture2D* addImage(const std::string& filename);
    // Keeps a texture made in code under `key`.
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeAllTextures();
    // Textures kept now: soak runs tell the cache's share of the live textures by it.
    std::size_t getTextureCount() const { return m_textures.size(); }
    // False for a run that never draws (a replay verified for its score): images are read for
    // their sizes only, and their textures hold no pixels. The checks of the file are the same.
    void setDecodePixels(bool decode) { m_decodePixels = decode; }

private:
    TextureCache() = default;
    Texture2D* keep(const std::string& key, Texture2D* texture);

    bool m_decodePixels = true;

    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    std::unordered_set<std::string> m_failed;
};

}  // namespace eng
