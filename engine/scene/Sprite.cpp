/*
 * Draws one textured rectangle. The factories all go through create, then setTexture, which picks
 * a blend to suit the texture and selects the whole image; setTextureRect narrows that and sets
 * the node's size. On draw, buildQuad turns the rectangle, flips and displayed colour into a quad
 * for one command.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/VertexColor.h"
#include "engine/resources/TextureCache.h"

namespace eng {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& filename) {
    Sprite* sprite = create();
    if (sprite) {
        sprite->setTexture(TextureCache::getInstance().addImage(filename));
    }
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    if (sprite) {
        sprite->setTexture(texture);
    }
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = createWithTexture(texture);
    if (sprite) {
        // Must follow setTexture, which resets the rectangle to the full image.
        sprite->setTextureRect(rect);
    }
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    m_texture = texture;
    if (!m_blendSet) {
        // No texture counts as premultiplied, matching buildQuad. Blend and vertex colour must
        // agree on this, or translucent pixels come out too dark or too bright.
        const bool premultiplied = texture == nullptr || texture->hasPremultipliedAlpha();
        m_blend = premultiplied ? BlendFunc::premultiplied() : BlendFunc::normal();
    }
    setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::setBlendFunc(const BlendFunc& blend) {
    m_blend = blend;
    // From here on setTexture leaves the blend alone, whatever texture comes next.
    m_blendSet = true;
}

Quad Sprite::buildQuad() const {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    if (m_texture) {
        const Size size = m_texture->getContentSize();
        if (size.width > 0.0f && size.height > 0.0f) {
            // Texture coordinates are fractions of the image: a rectangle from x 32 to 64 in a
            // texture 128 wide gives u 0.25 to 0.5. An empty texture size would divide by zero, so
            // it keeps 0..1.
            u0 = m_rect.getMinX() / size.width;
            u1 = m_rect.getMaxX() / size.width;
            v0 = m_rect.getMinY() / size.height;  // the rectangle's top edge
            v1 = m_rect.getMaxY() / size.height;
        }
    }
    if (m_flippedX) {
        // Only the texture coordinates swap, so a flip mirrors the image without moving the
        // corners.
        std::swap(u0, u1);
    }
    if (m_flippedY) {
        std::swap(v0, v1);
    }
    const bool premultiplied = m_texture == nullptr || m_texture->hasPremultipliedAlpha();
    const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), premultiplied);
    const float w = m_rect.size.width;
    const float h = m_rect.size.height;
    Quad q;
    q.bl = {0.0f, 0.0f, color, u0, v1};
    q.br = {w, 0.0f, color, u1, v1};
    q.tl = {0.0f, h, color, u0, v0};
    q.tr = {w, h, color, u1, v0};
    return q;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform) {
    if (renderer == nullptr || !m_texture || m_rect.size.width <= 0.0f ||
        m_rect.size.height <= 0.0f) {
        return;
    }
    // Kept in a member because the command stores just a pointer to it.
    m_quad = buildQuad();
    QuadCommand command;
    command.quads = &m_quad;
    command.quadCount = 1;
    command.texture = m_texture.get();
    command.blend = m_blend;
    command.transform = transform;
    renderer->addCommand(command);
}

}  // namespace eng
