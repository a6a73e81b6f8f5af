#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderBackend.h"

namespace eng {

static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "quads are read as four packed vertices");
static_assert(sizeof(Vertex) == 4 * sizeof(float) + sizeof(Color4B),
              "vertices have no padding, so frames compare as bytes");

namespace {

Vertex transformed(const Vertex& v, const Mat4& t) {
    Vertex out = v;
    out.x = t.m[0] * v.x + t.m[4] * v.y + t.m[12];
    out.y = t.m[1] * v.x + t.m[5] * v.y + t.m[13];
    return out;
}

}  // namespace

Renderer::Renderer(RenderBackend* backend) : m_backend(backend) {}

void Renderer::setScreen(const Viewport& viewportPixels, const Size& designSize) {
    m_screenViewport = viewportPixels;
    m_designSize = designSize;
}

void Renderer::addCommand(const QuadCommand& command) {
    if (command.quads == nullptr || command.quadCount == 0) {
        return;
    }
    const GLProgram* program =
        command.program ? command.program : GLProgram::positionTextureColor();
    // Light that adds up ({ONE, ONE}) is the premultiplied blend of a source with no coverage:
    // the colour is added and the destination kept whole. Drawn that way, glowing discs batch
    // with the labels and sprites between them instead of splitting every batch.
    const bool additiveAsPremultiplied =
        command.blend == BlendFunc::additive() && program == GLProgram::positionTextureColor();
    const std::size_t first = m_quads.size();
    m_quads.resize(first + command.quadCount);
    const Mat4& t = command.transform;
    for (std::size_t i = 0; i < command.quadCount; ++i) {
        const Quad& in = command.quads[i];
        Quad& out = m_quads[first + i];
        out.bl = transformed(in.bl, t);
        out.br = transformed(in.br, t);
        out.tl = transformed(in.tl, t);
        out.tr = transformed(in.tr, t);
        if (additiveAsPremultiplied) {
            out.bl.color.a = out.br.color.a = out.tl.color.a = out.tr.color.a = 0;
        }
    }
    Entry entry;
    entry.kind = Kind::Quads;
    entry.texture = command.texture;
    entry.blend = additiveAsPremultiplied ? BlendFunc::premultiplied() : command.blend;
    entry.program = program;
    entry.first = first;
    entry.count = command.quadCount;
    entry.revision = command.texture ? command.texture->getRevision() : 0;
    m_entries.push_back(std::move(entry));
}

void Renderer::addCommand(const CustomCommand& command) {
    if (!command.func) {
        return;
    }
    Entry entry;
    entry.kind = Kind::Custom;
    entry.first = m_customs.size();
    m_customs.push_back(command);
    m_entries.push_back(std::move(entry));
}

void Renderer::beginRenderTarget(Texture2D* target, const Color4F* clearColor) {
    if (target == nullptr || !target->isRenderTarget()) {
        log("Renderer: a render pass needs a render-target texture; pass ignored");
        // Still counted, so the matching end stays balanced.
        target = nullptr;
    }
    Entry entry;
    entry.kind = Kind::BeginTarget;
    entry.texture = target;
    if (clearColor) {
        entry.clear = true;
        entry.clearColor = *clearColor;
    }
    m_entries.push_back(std::move(entry));
    ++m_openTargets;
}

void Renderer::endRenderTarget() {
    if (m_openTargets == 0) {
        log("Renderer: end of a render pass that was not begun; ignored");
        return;
    }
    --m_openTargets;
    Entry entry;
    entry.kind = Kind::EndTarget;
    m_entries.push_back(std::move(entry));
}

Renderer::Target Renderer::screenTarget() const {
    Target target;
    target.viewport = m_screenViewport;
    if (m_designSize.width > 0.0f && m_designSize.height > 0.0f) {
        target.projection = Mat4::orthographic(0.0f, m_designSize.width, 0.0f, m_designSize.height,
                                               -1024.0f, 1024.0f);
    }
    return target;
}

Renderer::Target Renderer::textureTarget(Texture2D* texture) const {
    Target target;
    target.texture = texture;
    target.viewport = {0, 0, texture->getPixelWidth(), texture->getPixelHeight()};
    const Size size = texture->getContentSize();
    target.projection = Mat4::orthographic(0.0f, size.width, 0.0f, size.height, -1024.0f, 1024.0f);
    return target;
}

void Renderer::bind(const Target& target) {
    m_backend->bindTarget(target.texture, target.viewport);
    m_projection = target.projection;
    m_boundTexture = target.texture;
}

bool Renderer::Entry::sameAs(const Entry& o) const {
    return kind == o.kind && texture.get() == o.texture.get() && revision == o.revision &&
           blend == o.blend && program == o.program && first == o.first && count == o.count &&
           clear == o.clear;
}

bool Renderer::queueRepeatsLastFrame() const {
    if (!m_lastValid || m_entries.size() != m_lastEntries.size() ||
        m_quads.size() != m_lastQuads.size() || !(m_screenViewport == m_lastViewport) ||
        m_designSize.width != m_lastDesignSize.width ||
        m_designSize.height != m_lastDesignSize.height ||
        std::memcmp(&m_clearColor, &m_lastClearColor, sizeof m_clearColor) != 0) {
        return false;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].kind != Kind::Quads || !m_entries[i].sameAs(m_lastEntries[i])) {
            return false;
        }
    }
    // Quads are plain floats and bytes with no padding: compared as bytes.
    return m_quads.empty() ||
           std::memcmp(m_quads.data(), m_lastQuads.data(), m_quads.size() * sizeof(Quad)) == 0;
}

void Renderer::discard() {
    while (m_openTargets > 0) {
        endRenderTarget();
    }
    m_entries.clear();
    m_quads.clear();
    m_customs.clear();
}

void Renderer::flush() {
    if (m_batchHead == nullptr) {
        return;
    }
    DrawState state;
    state.program = m_batchHead->program;
    state.texture = m_batchTextures[0];
    for (int i = 1; i < m_batchTextureCount; ++i) {
        state.moreTextures[i - 1] = m_batchTextures[i];
    }
    state.textureCount = m_batchTextureCount;
    state.blend = m_batchHead->blend;
    state.mvp = m_projection;
    if (drawsNow()) {
        m_backend->drawQuads(state, m_quads.data() + m_batchFirst, m_batchCount,
                             m_batchTextureCount > 1 ? m_slots.data() + m_batchFirst : nullptr);
    }
    ++m_drawCalls;
    m_batchHead = nullptr;
    m_batchCount = 0;
    m_batchTextureCount = 0;
}

bool Renderer::joinBatch(const Entry& entry) {
    if (m_batchHead == nullptr || m_batchHead->blend != entry.blend ||
        m_batchHead->program != entry.program || m_batchFirst + m_batchCount != entry.first) {
        return false;
    }
    int slot = 0;
    while (slot < m_batchTextureCount && m_batchTextures[slot] != entry.texture.get()) {
        ++slot;
    }
    if (slot == m_batchTextureCount) {
        if (entry.program != GLProgram::positionTextureColor() ||
            m_batchTextureCount == DrawState::kMaxTextures) {
            return false;
        }
        m_batchTextures[m_batchTextureCount++] = entry.texture.get();
    }
    std::fill_n(m_slots.begin() + static_cast<std::ptrdiff_t>(entry.first), entry.count,
                static_cast<uint8_t>(slot));
    m_batchCount += entry.count;
    return true;
}

void Renderer::render() {
    while (m_openTargets > 0) {
        log("Renderer: a render pass was not ended; closed at the end of the frame");
        endRenderTarget();
    }
    m_drawCalls = 0;
    m_targetSwitches = 0;
    m_commands = 0;
    m_lastQuadCount = m_quads.size();
    m_slots.resize(m_quads.size());

    m_backend->beginFrame();
    const Target screen = screenTarget();
    // Clear the whole window (bars included), then draw within the design viewport.
    bind(screen);
    if (drawsNow()) {
        m_backend->clear(m_clearColor);
    }

    std::vector<Target> stack;
    stack.push_back(screen);
    for (const Entry& entry : m_entries) {
        switch (entry.kind) {
            case Kind::Quads:
                ++m_commands;
                if (!joinBatch(entry)) {
                    flush();
                    m_batchHead = &entry;
                    m_batchTextures[0] = entry.texture.get();
                    m_batchTextureCount = 1;
                    m_batchFirst = entry.first;
                    m_batchCount = entry.count;
                    std::fill_n(m_slots.begin() + static_cast<std::ptrdiff_t>(entry.first),
                                entry.count, uint8_t{0});
                }
                break;
            case Kind::Custom: {
                ++m_commands;
                flush();
                const CustomCommand& custom = m_customs[entry.first];
                custom.func(*this, custom.transform);
                m_backend->invalidateState();
                break;
            }
            case Kind::BeginTarget:
                ++m_commands;
                flush();
                if (entry.texture) {
                    stack.push_back(textureTarget(entry.texture.get()));
                    bind(stack.back());
                    ++m_targetSwitches;
                    if (entry.clear) {
                        m_backend->clear(entry.clearColor);
                    }
                } else {
                    // An ignored pass draws into whatever was bound before.
                    stack.push_back(stack.back());
                    stack.back().own = false;
                }
                break;
            case Kind::EndTarget: {
                ++m_commands;
                flush();
                const bool own = stack.back().own;
                stack.pop_back();
                if (own) {
                    bind(stack.back());
                    ++m_targetSwitches;
                }
                break;
            }
        }
    }
    flush();
    m_backend->endFrame();

    // Kept (with their storage) to tell whether the next frame repeats this one.
    m_lastEntries.swap(m_entries);
    m_lastQuads.swap(m_quads);
    m_lastViewport = m_screenViewport;
    m_lastDesignSize = m_designSize;
    m_lastClearColor = m_clearColor;
    m_lastValid = m_screenOutput;
    m_entries.clear();
    m_quads.clear();
    m_customs.clear();
}

void Renderer::drawTriangleStrip(const GLProgram* program, Texture2D* texture,
                                 const BlendFunc& blend, const Color4F& color,
                                 const Mat4& transform, const Vertex* vertices,
                                 std::size_t vertexCount) {
    if (vertices == nullptr || vertexCount < 3) {
        return;
    }
    DrawState state;
    state.program = program ? program : GLProgram::positionTextureUniformColor();
    state.texture = texture;
    state.blend = blend;
    state.color = color;
    state.mvp = m_projection * transform;
    if (drawsNow()) {
        m_backend->drawTriangleStrip(state, vertices, vertexCount);
    }
    ++m_drawCalls;
}

}  // namespace eng
