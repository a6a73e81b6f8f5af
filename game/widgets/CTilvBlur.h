#pragma once

#include <vector>

#include "engine/core/Mat4.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace eng {
class Node;
class Renderer;
}  // namespace eng

class CTilvLaser;

// The lasers' glow and afterglow. In every frame with a laser, the lasers are drawn into a
// full-size image that is shown sharp; it is halved three times with linear filtering, the
// smallest level is spread by four slightly offset taps and tinted with the laser layer's colour,
// and the result is added onto a slowly fading, slightly growing echo of the previous frames kept
// in a ping-pong pair. Everything is scaled sprites and additive blending.
//
// The main layer drives it while drawing itself, before its children: if drawStart answers true
// it queues a custom command whose body calls visitCustom, then calls drawEnd. The engine hands
// drawing the frame's renderer instead of keeping a global one, so the calls take it.
class CTilvBlur {
public:
    // What drawing a frame does to the blur: nothing (effects off, or no targets), forget the
    // echo and hide the glow (no laser), or draw the lasers' passes onto last frame's echo.
    enum class Pass { None, Reset, Active };

    static CTilvBlur& GetInstance();
    virtual ~CTilvBlur();

    // Builds the render textures and adds them to `host`, centred in the window. Forgets the
    // previous ones first; with no host the blur stays off.
    void init(eng::Node* host);
    // The pass a frame drawn now would run, from the game's state alone.
    Pass nextPass() const;
    // Collects the lasers and opens the laser image; false: nothing to draw this frame.
    bool drawStart(eng::Renderer* renderer);
    // The custom command's body: every collected laser into the open image.
    bool visitCustom(eng::Renderer& renderer, const eng::Mat4& transform, bool flags);
    // Blurs, tints and composes; false when no laser was collected.
    bool drawEnd(eng::Renderer* renderer);
    // The host's whole hook: drawStart, the custom command queued with `transform`, drawEnd.
    void addToDrawing(eng::Renderer* renderer, const eng::Mat4& transform);

    // [0] the laser image, [1] the glow at 1/depth, [2].. the halving chain.
    const std::vector<eng::RefPtr<eng::RenderTexture>>& getTargets() const { return m_targets; }
    eng::RenderTexture* getPingPong(int index) const { return m_pingPong[index].get(); }
    int getPingIndex() const { return m_pingIndex; }

private:
    CTilvBlur() = default;
    eng::RenderTexture* makeTarget(eng::Node* host, int width, int height, int zOrder,
                                   bool additive);
    // Draws `texture` through the stamp sprite into the open target.
    void stamp(eng::Renderer* renderer, eng::Texture2D* texture, const eng::Vec2& position,
               float scale, const eng::Color3B& color);
    void hideAll();

    std::vector<eng::RefPtr<eng::RenderTexture>> m_targets;
    std::vector<eng::RefPtr<CTilvLaser>> m_lasers;
    eng::RefPtr<eng::RenderTexture> m_pingPong[2];
    int m_pingIndex = 0;
    // The ping-pong pair holds last frame's result only after an active frame: a new run of
    // active frames starts its echo from nothing, not from a long-gone volley or blank storage.
    bool m_echoValid = false;
    eng::RefPtr<eng::Sprite> m_stamp;
    int m_width = 0;
    int m_height = 0;
};
