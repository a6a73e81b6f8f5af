#pragma once

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

class Renderer;
class Sprite;

// An off-screen image sized in points (pixels = points x the content scale factor). Between begin
// and end, nodes visited with the renderer draw into it, in its own points from (0, 0) to its
// size; the passes run in queue order with everything else. It shows itself through its sprite,
// a child centred on the node, flipped vertically because render targets hold their image upside
// down, and blended as premultiplied colour.
class RenderTexture : public Node {
public:
    // Null when a side is not positive.
    static RenderTexture* create(int widthPoints, int heightPoints);

    // Opens the pass without clearing / cleared to `color`.
    void begin(Renderer* renderer);
    void beginWithClear(Renderer* renderer, const Color4F& color);
    void end(Renderer* renderer);

    Sprite* getSprite() const { return m_sprite; }
    Texture2D* getTexture() const { return m_texture.get(); }

protected:
    RenderTexture() = default;

private:
    bool initWithSize(int widthPoints, int heightPoints);

    RefPtr<Texture2D> m_texture;
    Sprite* m_sprite = nullptr;  // a child, retained as such
};

}  // namespace eng
