/*
 * Turns each backend call into a record instead of pixels. bindTarget sets the target that later
 * clears and draws are stamped with, and both kinds of draw build their record through makeCall.
 * The lists grow until the next beginFrame empties them, so they can still be read after the frame
 * ends.
 */
#include "engine/render/NullBackend.h"

#include "engine/render/Quad.h"

namespace eng {

void NullBackend::beginFrame() {
    m_drawCalls.clear();
    m_switches.clear();
    m_clears.clear();
    m_target = nullptr;
}

void NullBackend::bindTarget(Texture2D* target, const Viewport& viewport) {
    m_target = target;
    m_switches.push_back({target, viewport});
}

void NullBackend::clear(const Color4F& color) {
    m_clears.push_back({m_target, color});
}

NullBackend::DrawCall NullBackend::makeCall(Primitive primitive, const DrawState& state,
                                            std::size_t vertexCount) const {
    DrawCall call;
    call.primitive = primitive;
    call.program = state.program;
    call.texture = state.texture;
    // Slot 0 is filled even when the texture is null, so `textures` is never empty. With three
    // textures, moreTextures[0] and [1] become slots 1 and 2.
    call.textures.push_back(state.texture);
    for (int i = 1; i < state.textureCount; ++i) {
        call.textures.push_back(state.moreTextures[i - 1]);
    }
    call.blend = state.blend;
    call.color = state.color;
    call.mvp = state.mvp;
    call.vertexCount = vertexCount;
    call.target = m_target;
    // Copied because the state only points at rectangles that the renderer overwrites for its next
    // batch.
    call.clips.assign(state.clips, state.clips + state.clipCount);
    for (int i = 0; i < state.textureCount; ++i) {
        call.slotClips.emplace_back(state.slotClips[i],
                                    state.slotClips[i] + state.slotClipCounts[i]);
    }
    return call;
}

void NullBackend::drawQuads(const DrawState& state, const Quad* quads, std::size_t quadCount,
                            const uint8_t* slots) {
    DrawCall call = makeCall(Primitive::Quads, state, quadCount * 4);
    if (m_keepVertices) {
        // A quad is four packed vertices, so the array reads as one flat run: quad 2 starts at
        // vertex 8.
        const auto* first = reinterpret_cast<const Vertex*>(quads);
        call.vertices.assign(first, first + quadCount * 4);
        if (slots) {
            call.slots.assign(slots, slots + quadCount);
        } else {
            // Null means a batch of one texture; zeros keep one slot per quad either way.
            call.slots.assign(quadCount, 0);
        }
    }
    m_drawCalls.push_back(std::move(call));
}

void NullBackend::drawTriangleStrip(const DrawState& state, const Vertex* vertices,
                                    std::size_t vertexCount) {
    DrawCall call = makeCall(Primitive::TriangleStrip, state, vertexCount);
    if (m_keepVertices) {
        call.vertices.assign(vertices, vertices + vertexCount);
    }
    m_drawCalls.push_back(std::move(call));
}

void NullBackend::copyToTexture(Texture2D*, const Viewport&) {}

void NullBackend::releaseTexture(Texture2D*) {}

}  // namespace eng
