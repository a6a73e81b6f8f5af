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
    call.blend = state.blend;
    call.color = state.color;
    call.mvp = state.mvp;
    call.vertexCount = vertexCount;
    call.target = m_target;
    return call;
}

void NullBackend::drawQuads(const DrawState& state, const Quad* quads, std::size_t quadCount) {
    DrawCall call = makeCall(Primitive::Quads, state, quadCount * 4);
    if (m_keepVertices) {
        const auto* first = reinterpret_cast<const Vertex*>(quads);
        call.vertices.assign(first, first + quadCount * 4);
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

void NullBackend::releaseTexture(Texture2D*) {}

}  // namespace eng
