#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture2D;

// Primitive shapes in node coordinates: filled dots and round-capped segments, all quads over one
// generated disc texture, so a whole DrawNode (and DrawNodes in a row) is one draw call.
class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    // A segment `radius` thick on each side, with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear();
    std::size_t getShapeQuadCount() const { return m_shapes.size(); }

    // Premultiplied by default; additive makes glows.
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer* renderer, const Mat4& transform) override;

    // The shared disc: white, premultiplied, with a one-pixel soft rim.
    static Texture2D* discTexture();

protected:
    DrawNode() = default;

private:
    struct Shape {
        Quad quad;  // colours left white: tinted when drawn
        Color4F color;
    };

    BlendFunc m_blend = BlendFunc::premultiplied();
    std::vector<Shape> m_shapes;
    std::vector<Quad> m_quads;  // storage for the command
};

}  // namespace eng
