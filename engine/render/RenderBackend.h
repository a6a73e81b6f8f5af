#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/render/DrawState.h"
#include "engine/render/Viewport.h"

namespace eng {

class Texture2D;
struct Quad;
struct Vertex;

// What the renderer asks of a graphics API. Calls arrive in the order the frame needs them.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // A frame starts: per-frame records (if any) are reset.
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Following draws go to `target` (null: the window) within `viewport`.
    virtual void bindTarget(Texture2D* target, const Viewport& viewport) = 0;
    // Clears the whole bound target.
    virtual void clear(const Color4F& color) = 0;
    // `slots` gives each quad's texture slot when the state has more than one texture (else null).
    virtual void drawQuads(const DrawState& state, const Quad* quads, std::size_t quadCount,
                           const uint8_t* slots) = 0;
    virtual void drawTriangleStrip(const DrawState& state, const Vertex* vertices,
                                   std::size_t vertexCount) = 0;
    // Copies `area` of the bound target, as drawn so far, into `texture` (a render target of the
    // area's size). A backend that keeps no pixels has nothing to copy.
    virtual void copyToTexture(Texture2D* texture, const Viewport& area) = 0;
    // Until called again, what is drawn into the window (clears included) changes only pixels
    // within these disjoint rectangles; none: the whole window. An empty rectangle alone keeps
    // everything as it is. For a window that keeps its pixels between frames, whose frame
    // redraws only what changed.
    virtual void setScreenClips(const Viewport* rects, std::size_t count) {
        (void)rects;
        (void)count;
    }
    // Custom commands may have changed API state behind the backend's back.
    virtual void invalidateState() {}
    // `texture` is going away: free whatever was made for it.
    virtual void releaseTexture(Texture2D* texture) = 0;
};

}  // namespace eng
