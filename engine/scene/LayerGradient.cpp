/*
 * Draws a node-sized rectangle as a single quad whose four corner colours form the gradient. Each
 * draw rebuilds the quad from the current size, direction, tint and displayed opacity, so the
 * setters only store values and need no refresh step. The quad is then handed to the renderer
 * untextured.
 */
#include "engine/scene/LayerGradient.h"

#include <algorithm>
#include <cmath>

#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"

namespace eng {

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end,
                                     const Vec2& direction) {
    auto* layer = new LayerGradient();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->m_start = start;
    layer->m_end = end;
    // A zero direction is ignored here, which leaves the member's default of (0, -1).
    layer->setVector(direction);
    layer->autorelease();
    return layer;
}

void LayerGradient::setVector(const Vec2& direction) {
    if (direction.lengthSquared() > 0.0f) {
        m_direction = direction;
    }
}

Quad LayerGradient::buildQuad() const {
    const Size& size = getContentSize();
    const Vec2 u = m_direction.normalized();
    // Corners of the unit square around its centre, projected on the direction: the furthest
    // corner back gets the start colour, the furthest ahead the end colour.
    const float reach = (std::fabs(u.x) + std::fabs(u.y)) * 0.5f;
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B& tint = getDisplayedColor();
    auto colourAt = [&](float cx, float cy) {
        // The projection runs from -reach to +reach and is mapped to 0..1. For (0, -1) reach is
        // 0.5: a top corner gives -0.5, so t = 0, and a bottom corner gives t = 1. For a diagonal
        // (1, 1) the two side corners get t = 0.5.
        const float t =
            reach > 0.0f ? (Vec2(cx - 0.5f, cy - 0.5f).dot(u) / reach + 1.0f) * 0.5f : 0.0f;
        // The subtraction is done in int, so an end channel below the start one gives a negative
        // step instead of wrapping.
        auto mix = [t](uint8_t a, uint8_t b) { return a + (b - a) * t; };
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
        };
        return Color4B{byte(mix(m_start.r, m_end.r) * tint.r / 255.0f),
                       byte(mix(m_start.g, m_end.g) * tint.g / 255.0f),
                       byte(mix(m_start.b, m_end.b) * tint.b / 255.0f),
                       byte(mix(m_start.a, m_end.a) * opacity)};
    };
    Quad q;
    q.bl = {0.0f, 0.0f, colourAt(0, 0), 0.5f, 0.5f};
    q.br = {size.width, 0.0f, colourAt(1, 0), 0.5f, 0.5f};
    q.tl = {0.0f, size.height, colourAt(0, 1), 0.5f, 0.5f};
    q.tr = {size.width, size.height, colourAt(1, 1), 0.5f, 0.5f};
    return q;
}

void LayerGradient::draw(Renderer* renderer, const Mat4& transform) {
    const Size& size = getContentSize();
    if (renderer == nullptr || size.width <= 0.0f || size.height <= 0.0f) {
        return;
    }
    // The command stores a pointer to the quad, so the quad is kept in a member that outlives this
    // call rather than in a local.
    m_quad = buildQuad();
    QuadCommand command;
    command.quads = &m_quad;
    command.quadCount = 1;
    command.texture = nullptr;
    command.blend = m_blend;
    command.transform = transform;
    renderer->addCommand(command);
}

}  // namespace eng
