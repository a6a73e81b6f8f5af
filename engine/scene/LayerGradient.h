#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/scene/Layer.h"

namespace eng {

// A layer filled with a linear colour gradient over its content size: the start colour where the
// direction vector starts, the end colour where it points to. (0, -1): start at the top.
class LayerGradient : public Layer {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end,
                                 const Vec2& direction = Vec2(0.0f, -1.0f));

    void setStartColor(const Color4B& color) { m_start = color; }
    const Color4B& getStartColor() const { return m_start; }
    void setEndColor(const Color4B& color) { m_end = color; }
    const Color4B& getEndColor() const { return m_end; }
    // The zero vector keeps the direction as it was.
    void setVector(const Vec2& direction);
    const Vec2& getVector() const { return m_direction; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }

    // The quad as drawn, in node coordinates.
    Quad buildQuad() const;

    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    LayerGradient() = default;

private:
    Color4B m_start;
    Color4B m_end;
    Vec2 m_direction{0.0f, -1.0f};
    BlendFunc m_blend = BlendFunc::normal();
    Quad m_quad;
};

}  // namespace eng
