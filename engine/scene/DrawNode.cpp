/*
 * Records dots and segments as textured quads and hands them to the renderer as one command.
 * drawDot() and drawSegment() only append to the shape list, which lasts until clear(). draw()
 * rebuilds the coloured quads from that list each time, so a change of the node's colour or
 * opacity needs no redrawing of the shapes.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RefPtr.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

constexpr int kDiscSize = 64;

// Clamps before scaling, since a value outside 0 to 1 would not fit the byte; 0.5 gives 128.
uint8_t channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Texture2D* DrawNode::discTexture() {
    // Built on the first call and shared by later ones.
    static RefPtr<Texture2D> disc = [] {
        std::vector<uint8_t> rgba(kDiscSize * kDiscSize * 4);
        const float r = kDiscSize * 0.5f;
        for (int y = 0; y < kDiscSize; ++y) {
            for (int x = 0; x < kDiscSize; ++x) {
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                // The alpha comes to r - d, clamped. With r = 32, a pixel 31 from the centre is
                // solid, one at 31.5 gets 128, and from 32 outwards it is 0.
                const uint8_t a = channel(r - 0.5f - d + 0.5f);
                uint8_t* p = &rgba[static_cast<std::size_t>((y * kDiscSize + x) * 4)];
                p[0] = p[1] = p[2] = p[3] = a;  // premultiplied white
            }
        }
        return RefPtr<Texture2D>(
            Texture2D::createWithPixels(rgba.data(), kDiscSize, kDiscSize, 1.0f, true));
    }();
    return disc.get();
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    if (radius <= 0.0f) {
        return;
    }
    Shape shape;
    shape.color = color;
    const float x0 = centre.x - radius;
    const float x1 = centre.x + radius;
    const float y0 = centre.y - radius;
    const float y1 = centre.y + radius;
    shape.quad.bl = {x0, y0, {}, 0.0f, 1.0f};
    shape.quad.br = {x1, y0, {}, 1.0f, 1.0f};
    shape.quad.tl = {x0, y1, {}, 0.0f, 0.0f};
    shape.quad.tr = {x1, y1, {}, 1.0f, 0.0f};
    m_shapes.push_back(shape);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0.0f) {
        return;
    }
    const Vec2 d = to - from;
    // A zero-length segment has no direction to take a normal from, so it is drawn as its two end
    // dots alone.
    if (d.lengthSquared() > 0.0f) {
        // The body samples the disc's solid middle; the round ends are dots.
        const Vec2 n = d.normalized().perp() * radius;
        Shape shape;
        shape.color = color;
        const Vec2 a = from - n;
        const Vec2 b = to - n;
        const Vec2 c = from + n;
        const Vec2 e = to + n;
        shape.quad.bl = {a.x, a.y, {}, 0.5f, 0.5f};
        shape.quad.br = {b.x, b.y, {}, 0.5f, 0.5f};
        shape.quad.tl = {c.x, c.y, {}, 0.5f, 0.5f};
        shape.quad.tr = {e.x, e.y, {}, 0.5f, 0.5f};
        m_shapes.push_back(shape);
    }
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::clear() {
    m_shapes.clear();
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform) {
    if (renderer == nullptr || m_shapes.empty()) {
        return;
    }
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B& tint = getDisplayedColor();
    // Sized before the loop, because the command below points into this storage.
    m_quads.resize(m_shapes.size());
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        const Color4F& c = m_shapes[i].color;
        // Shape alpha 0.5 at displayed opacity 128 gives about 0.251, so pure red under a white
        // tint becomes red 64, alpha 64.
        const float a = c.a * opacity;
        // Premultiplied: the disc's alpha scales everything, the colour carries the alpha too.
        const Color4B color{channel(c.r * tint.r / 255.0f * a), channel(c.g * tint.g / 255.0f * a),
                            channel(c.b * tint.b / 255.0f * a), channel(a)};
        Quad q = m_shapes[i].quad;
        q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
        m_quads[i] = q;
    }
    QuadCommand command;
    command.quads = m_quads.data();
    command.quadCount = m_quads.size();
    command.texture = discTexture();
    command.blend = m_blend;
    command.transform = transform;
    renderer->addCommand(command);
}

}  // namespace eng
