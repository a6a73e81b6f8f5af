#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace eng {

class GLProgram;

// Draws through OpenGL ES 2 (WebGL 1 on the web) into the context current at construction: one
// dynamic vertex buffer, one index buffer shared by all quads, programs compiled on first use,
// textures uploaded on first use.
class GLES2Backend : public RenderBackend {
public:
    GLES2Backend();
    ~GLES2Backend() override;
    GLES2Backend(const GLES2Backend&) = delete;
    GLES2Backend& operator=(const GLES2Backend&) = delete;

    void bindTarget(Texture2D* target, const Viewport& viewport) override;
    void clear(const Color4F& color) override;
    void drawQuads(const DrawState& state, const Quad* quads, std::size_t quadCount,
                   const uint8_t* slots) override;
    void drawTriangleStrip(const DrawState& state, const Vertex* vertices,
                           std::size_t vertexCount) override;
    void copyToTexture(Texture2D* texture, const Viewport& area) override;
    void setScreenClips(const Viewport* rects, std::size_t count) override;
    void invalidateState() override;
    void releaseTexture(Texture2D* texture) override;

    // Pixels of the bound target, RGBA, first row at the top (GL reads bottom-up).
    std::vector<uint8_t> readPixels(int x, int y, int width, int height) const;
    // False when a shader failed to build (the reason is logged once).
    bool isHealthy() const { return m_healthy; }

private:
    struct Program {
        unsigned int id = 0;
        int mvp = -1;
        int texture = -1;
        int color = -1;
        int textures[DrawState::kMaxTextures] = {-1, -1, -1, -1, -1, -1, -1, -1};
    };
    struct TextureObjects {
        unsigned int texture = 0;
        unsigned int framebuffer = 0;
        unsigned int revision = 0;
    };

    const Program* useProgram(const GLProgram* program);
    unsigned int textureId(Texture2D* texture);
    TextureObjects& objectsFor(Texture2D* texture);
    void apply(const DrawState& state);
    // Draws quads[first, first + count) with their texture slots, in GL calls of at most
    // kMaxQuadsPerDraw quads.
    void drawRange(const DrawState& state, const Quad* quads, std::size_t count,
                   const uint8_t* slots);
    // Whether a batch of several textures covers so many pixels that picking the texture per
    // pixel costs more than a draw call per run of one texture.
    bool pickCostsMoreThanRuns(const DrawState& state, const Quad* quads, std::size_t count) const;
    // Into the window while screen clips hold: the rectangles a draw within `box` (pixels) and
    // the state's own clips keeps to, in m_drawClips, and true. False: nothing cuts the draw.
    bool cutToScreenClips(const DrawState& state, const Viewport& box);
    // drawRange into a window limited by screen clips: within each rectangle, only the quads
    // that reach it, so a frame of many small changes does not set up every quad for each.
    void drawRangeWithin(const DrawState& state, const Quad* quads, std::size_t count,
                         const uint8_t* slots);
    // Sends `count` quads, and their texture slots when `slots` is given (enabling the slot
    // attribute, which the caller disables after its draws).
    void sendQuads(const Quad* quads, std::size_t count, const uint8_t* slots);
    void uploadVertices(const void* data, std::size_t bytes);
    void pointAttributes();

    bool m_healthy = true;
    int m_defaultFramebuffer = 0;
    unsigned int m_vertexBuffer = 0;
    unsigned int m_indexBuffer = 0;
    unsigned int m_slotBuffer = 0;
    std::vector<uint8_t> m_vertexSlots;
    unsigned int m_whiteTexture = 0;
    std::unordered_map<const GLProgram*, Program> m_programs;
    std::unordered_map<Texture2D*, TextureObjects> m_textures;

    std::vector<Viewport> m_screenClips;
    std::vector<Viewport> m_drawClips;
    std::vector<Viewport> m_clipsNow;  // the draw clips being drawn through
    std::vector<Viewport> m_quadBounds;
    std::vector<Quad> m_someQuads;
    std::vector<uint8_t> m_someSlots;
    bool m_onWindow = true;

    // Cached state, forgotten by invalidateState().
    Viewport m_viewport;
    unsigned int m_boundProgram = 0;
    unsigned int m_boundTexture = 0;  // on unit 0
    bool m_blendKnown = false;
    BlendFunc m_blend;
};

}  // namespace eng
