#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

// A textured rectangle: a texture (or a rectangle of it), tinted by the displayed colour and
// opacity, anchored at its centre by default.
class Sprite : public Node {
public:
    // A sprite with no texture: draws nothing until it gets one.
    static Sprite* create();
    // The image through the texture cache. A missing image gives an empty sprite (the cache logs
    // it), so a lost asset shows as nothing instead of stopping the game.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture2D* texture);
    // `rect` in points of the texture, origin at the top left of the image.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    // Shows the whole of `texture`; the content size becomes the texture's.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    // The shown part of the texture, in its points from the image's top left; sets the content
    // size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedY() const { return m_flippedY; }

    // Defaults to what the texture's alpha needs (premultiplied or straight).
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // The quad as drawn, in node coordinates.
    Quad buildQuad() const;

    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    Sprite() = default;
    bool init() override;

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_flippedX = false;
    bool m_flippedY = false;
    bool m_blendSet = false;
    BlendFunc m_blend = BlendFunc::premultiplied();
    Quad m_quad;  // storage for the command: the renderer copies it when queued
};

}  // namespace eng
