/*
 * Keeps a render target of a viewport's size and the number of frame commands it stands for. A
 * caller takes the texture from prepare(), fills it, then calls hold(); until then the count is 0.
 */
#include "engine/render/ScreenCopy.h"

namespace eng {

Texture2D* ScreenCopy::prepare(const Viewport& viewport) {
    m_commands = 0;
    if (viewport.width <= 0 || viewport.height <= 0) {
        forget();
        return nullptr;
    }
    if (!m_texture || m_texture->getPixelWidth() != viewport.width ||
        m_texture->getPixelHeight() != viewport.height) {
        // Scale 1 makes points equal pixels.
        m_texture = Texture2D::createRenderTarget(viewport.width, viewport.height, 1.0f);
        m_texture->setNearestSampling(true);
    }
    return m_texture.get();
}

void ScreenCopy::hold(const Viewport& viewport, std::size_t commands) {
    m_viewport = viewport;
    // After forget() there is no texture, so the count stays 0.
    m_commands = m_texture ? commands : 0;
}

void ScreenCopy::forget() {
    m_texture = nullptr;
    m_viewport = {};
    m_commands = 0;
}

Quad ScreenCopy::quadOver(const Size& designSize) {
    // A render target's first row is the bottom one, as the window's: drawn upright.
    const Color4B white{255, 255, 255, 255};
    // Texture coordinates run 0 to 1, whatever the texture's size.
    const float w = designSize.width;
    const float h = designSize.height;
    Quad q;
    q.bl = {0.0f, 0.0f, white, 0.0f, 0.0f};
    q.br = {w, 0.0f, white, 1.0f, 0.0f};
    q.tl = {0.0f, h, white, 0.0f, 1.0f};
    q.tr = {w, h, white, 1.0f, 1.0f};
    return q;
}

}  // namespace eng
