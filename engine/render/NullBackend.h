#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Vertex.h"

namespace eng {

// Draws nothing and records what would have been drawn in the last frame: for tests, headless runs
// and benchmarks of the renderer's own work.
class NullBackend : public RenderBackend {
public:
    enum class Primitive { Quads, TriangleStrip };

    struct DrawCall {
        Primitive primitive = Primitive::Quads;
        const GLProgram* program = nullptr;
        const Texture2D* texture = nullptr;      // the first of `textures`
        std::vector<const Texture2D*> textures;  // every texture of the batch, by slot
        BlendFunc blend;
        Color4F color;
        Mat4 mvp;
        std::size_t vertexCount = 0;
        const Texture2D* target = nullptr;  // null: the window
        std::vector<Vertex> vertices;       // only while vertices are kept
        std::vector<uint8_t> slots;         // texture slot per quad, while vertices are kept
        std::vector<Viewport> clips;        // the rectangles it is drawn within; none: all
        std::vector<std::vector<Viewport>> slotClips;  // those of the quads of each slot
    };

    struct TargetSwitch {
        const Texture2D* target = nullptr;
        Viewport viewport;
    };

    struct Clear {
        const Texture2D* target = nullptr;
        Color4F color;
    };

    // Copying every vertex costs time; benchmarks switch it off.
    void setKeepVertices(bool keep) { m_keepVertices = keep; }

    void beginFrame() override;
    void bindTarget(Texture2D* target, const Viewport& viewport) override;
    void clear(const Color4F& color) override;
    void drawQuads(const DrawState& state, const Quad* quads, std::size_t quadCount,
                   const uint8_t* slots) override;
    void drawTriangleStrip(const DrawState& state, const Vertex* vertices,
                           std::size_t vertexCount) override;
    void copyToTexture(Texture2D* texture, const Viewport& area) override;
    void releaseTexture(Texture2D* texture) override;

    const std::vector<DrawCall>& getDrawCalls() const { return m_drawCalls; }
    const std::vector<TargetSwitch>& getTargetSwitches() const { return m_switches; }
    const std::vector<Clear>& getClears() const { return m_clears; }

private:
    DrawCall makeCall(Primitive primitive, const DrawState& state, std::size_t vertexCount) const;

    bool m_keepVertices = true;
    const Texture2D* m_target = nullptr;
    std::vector<DrawCall> m_drawCalls;
    std::vector<TargetSwitch> m_switches;
    std::vector<Clear> m_clears;
};

}  // namespace eng
