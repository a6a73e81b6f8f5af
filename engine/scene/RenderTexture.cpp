/*
 * Builds a render target with a child sprite that shows it, and brackets drawing into it. create
 * makes both at once, so a node it returns has them; begin or beginWithClear opens a pass on the
 * renderer and end closes it, so calls must be paired on the same renderer. A null renderer makes
 * all three do nothing.
 */
#include "engine/scene/RenderTexture.h"

#include <cmath>

#include "engine/render/DisplayMetrics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace eng {

RenderTexture* RenderTexture::create(int widthPoints, int heightPoints) {
    auto* node = new RenderTexture();
    if (!node->init() || !node->initWithSize(widthPoints, heightPoints)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool RenderTexture::initWithSize(int widthPoints, int heightPoints) {
    if (widthPoints <= 0 || heightPoints <= 0) {
        return false;
    }
    const float factor = DisplayMetrics::getInstance().getContentScaleFactor();
    // Rounded to the nearest pixel, halves upwards: 101 points at factor 1.5 is 151.5, so 152
    // pixels. The node keeps its size in points.
    const int pixelWidth = static_cast<int>(std::lround(widthPoints * factor));
    const int pixelHeight = static_cast<int>(std::lround(heightPoints * factor));
    m_texture = Texture2D::createRenderTarget(pixelWidth, pixelHeight, factor);
    if (!m_texture) {
        return false;
    }
    const Size size(static_cast<float>(widthPoints), static_cast<float>(heightPoints));
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_sprite = Sprite::createWithTexture(m_texture.get());
    m_sprite->setFlippedY(true);
    m_sprite->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    addChild(m_sprite);
    return true;
}

void RenderTexture::begin(Renderer* renderer) {
    if (renderer) {
        // A null colour means no clear.
        renderer->beginRenderTarget(m_texture.get(), nullptr);
    }
}

void RenderTexture::beginWithClear(Renderer* renderer, const Color4F& color) {
    if (renderer) {
        renderer->beginRenderTarget(m_texture.get(), &color);
    }
}

void RenderTexture::end(Renderer* renderer) {
    if (renderer) {
        renderer->endRenderTarget();
    }
}

}  // namespace eng
