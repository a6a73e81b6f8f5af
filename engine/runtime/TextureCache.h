#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace eng {

// Textures by the full path FileUtils resolves their name to, decoded once and kept.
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

    // Scale factor given to textures decoded from now on: their point size is pixels / factor.
    void setContentScaleFactor(float factor) { m_contentScaleFactor = factor; }
    float getContentScaleFactor() const { return m_contentScaleFactor; }

private:
    TextureCache() = default;

    float m_contentScaleFactor = 1.0f;
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    std::unordered_set<std::string> m_failed;
};

}  // namespace eng
