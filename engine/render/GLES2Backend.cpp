/*
 * Turns draw states, quads and strips into OpenGL ES 2 calls, building shader programs and
 * uploading textures the first time a draw needs them. bindTarget picks the framebuffer and
 * viewport first; a draw then goes through apply, which sets program, textures, blending and
 * uniforms, and after that its vertices are sent and drawn. Cached bindings let apply skip calls
 * that change nothing, so outside code that touches GL state must be followed by invalidateState.
 * While screen clips are set, drawing and clearing on the window are cut down to those rectangles;
 * render targets ignore them.
 */
#include "engine/render/GLES2Backend.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/OpaqueFill.h"
#include "engine/render/PixelBox.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

// 16-bit indices reach 65536 vertices: 16384 quads per draw call; longer batches are split.
constexpr std::size_t kMaxQuadsPerDraw = 16384;
// Fixed attribute locations, bound by name before each program is linked. As every program shares
// them, the vertex layout can be set up without asking which program is in use.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kColorAttribute = 1;
constexpr GLuint kTexCoordAttribute = 2;
constexpr GLuint kTexSlotAttribute = 3;

GLenum toGL(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new factor is left out.
    return GL_ONE;
}

// Hands back the shader object even when compiling fails, so the caller can go on to link. The
// failure is logged and clears `healthy`, which nothing here ever sets back to true.
GLuint compile(GLenum kind, const std::string& source, const std::string& name, bool& healthy) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {0};
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        log("GLES2Backend: shader of %s does not compile: %s", name.c_str(), info);
        healthy = false;
    }
    return shader;
}

// Acts on the texture bound to the active unit, so the caller binds first. The default GL
// minifying filter wants mipmaps; a texture without them would count as incomplete and sample as
// black.
void setTextureParameters(GLint filter = GL_LINEAR) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Any size works in GLES2 only with clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// Needs the GL context to be current already, as every line here makes GL calls.
GLES2Backend::GLES2Backend() {
    // The window's framebuffer is not number 0 on every platform, so the one bound now is
    // remembered; bindTarget goes back to it when given a null target.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_defaultFramebuffer);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glGenBuffers(1, &m_slotBuffer);

    // Two triangles per quad that share the edge between vertices 1 and 2. Quad 1 has base 4 and
    // gets 4, 5, 6, 6, 5, 7. The last quad, 16383, has base 65532 and ends at 65535, the highest
    // value 16 bits hold.
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        GLushort* i = &indices[q * 6];
        i[0] = base;
        i[1] = static_cast<GLushort>(base + 1);
        i[2] = static_cast<GLushort>(base + 2);
        i[3] = static_cast<GLushort>(base + 2);
        i[4] = static_cast<GLushort>(base + 1);
        i[5] = static_cast<GLushort>(base + 3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);

    // Stands in for a null texture: multiplying by white leaves the vertex colour as it is.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    // One texel samples the same white either way; a software rasteriser then fetches one texel
    // a pixel instead of filtering four.
    setTextureParameters(GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    // Set once and not touched again by this class: what is drawn later simply lands on top, and
    // quads mirrored by their transform still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Pixel rows follow each other without padding, both in uploads and in readPixels, which steps
    // by width * 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    invalidateState();
}

// Deletes GL objects, so the context must still be current. The GLProgram and Texture2D objects
// are only keys here and are not destroyed.
GLES2Backend::~GLES2Backend() {
    for (auto& [texture, objects] : m_textures) {
        // Undoes the attachBackend made in objectsFor, so the texture does not keep a pointer to a
        // backend that is gone.
        texture->detachBackend(this);
        glDeleteTextures(1, &objects.texture);
        if (objects.framebuffer) {
            glDeleteFramebuffers(1, &objects.framebuffer);
        }
    }
    for (auto& [program, built] : m_programs) {
        glDeleteProgram(built.id);
    }
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteBuffers(1, &m_slotBuffer);
}

// Forgets the cached bindings, so the next apply sets them again, and restores what the other
// methods take for granted: unit 0 active and both buffers bound. Built programs and uploaded
// textures are kept. Framebuffer and viewport are not restored here; bindTarget sets those.
void GLES2Backend::invalidateState() {
    m_boundProgram = 0;
    m_boundTexture = 0;
    // A flag is needed because, unlike the names above where 0 is never a real object, no blend
    // value could mean "unknown".
    m_blendKnown = false;
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
}

// Builds the program on first use and makes it current. The cache is keyed by address, so a
// GLProgram has to stay alive and in place while this backend uses it. The returned pointer stays
// valid as more programs are added, since unordered_map does not move its elements.
const GLES2Backend::Program* GLES2Backend::useProgram(const GLProgram* program) {
    auto found = m_programs.find(program);
    if (found == m_programs.end()) {
        Program built;
        GLuint vs =
            compile(GL_VERTEX_SHADER, program->getVertexSource(), program->getName(), m_healthy);
        GLuint fs = compile(GL_FRAGMENT_SHADER, program->getFragmentSource(), program->getName(),
                            m_healthy);
        built.id = glCreateProgram();
        glAttachShader(built.id, vs);
        glAttachShader(built.id, fs);
        // Locations take effect only at linking, so these calls must come before it. Naming an
        // attribute the shader lacks is no error, which lets the same four lines serve every
        // program.
        glBindAttribLocation(built.id, kPositionAttribute, "a_position");
        glBindAttribLocation(built.id, kColorAttribute, "a_color");
        glBindAttribLocation(built.id, kTexCoordAttribute, "a_texCoord");
        glBindAttribLocation(built.id, kTexSlotAttribute, "a_texSlot");
        glLinkProgram(built.id);
        // The shaders are only marked for deletion while attached; GL frees them together with the
        // program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = GL_FALSE;
        glGetProgramiv(built.id, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char info[1024] = {0};
            glGetProgramInfoLog(built.id, sizeof info - 1, nullptr, info);
            log("GLES2Backend: program %s does not link: %s", program->getName().c_str(), info);
            m_healthy = false;
        }
        // A uniform the program does not have gives -1. One-texture programs have `u_texture`,
        // those for several textures have `u_texture0` and up, so some of these are -1 in every
        // program.
        built.mvp = glGetUniformLocation(built.id, "u_mvp");
        built.texture = glGetUniformLocation(built.id, "u_texture");
        built.color = glGetUniformLocation(built.id, "u_color");
        for (int i = 0; i < DrawState::kMaxTextures; ++i) {
            const std::string name = "u_texture" + std::to_string(i);
            built.textures[i] = glGetUniformLocation(built.id, name.c_str());
        }
        // A program that failed to build is stored too, so it is not rebuilt and logged again on
        // each draw.
        found = m_programs.emplace(program, built).first;
    }
    if (m_boundProgram != found->second.id) {
        glUseProgram(found->second.id);
        m_boundProgram = found->second.id;
    }
    return &found->second;
}

// Finds or creates the record of a texture. A new one has only a GL name and revision 0; textureId
// gives it storage. The reference outlives later insertions, but not releaseTexture for the same
// texture.
GLES2Backend::TextureObjects& GLES2Backend::objectsFor(Texture2D* texture) {
    auto found = m_textures.find(texture);
    if (found == m_textures.end()) {
        texture->attachBackend(this);
        TextureObjects objects;
        glGenTextures(1, &objects.texture);
        found = m_textures.emplace(texture, objects).first;
    }
    return found->second;
}

// Gives the GL name of a texture after bringing its contents up to date. An upload binds the
// texture on the active unit and records it as the one on unit 0, so unit 0 must be active when
// this is called.
unsigned int GLES2Backend::textureId(Texture2D* texture) {
    if (texture == nullptr) {
        return m_whiteTexture;
    }
    TextureObjects& objects = objectsFor(texture);
    // Uploads only when the revision has moved on: with 3 recorded and the texture at 4, the
    // pixels are sent once and later draws find 4 equal to 4.
    if (objects.revision != texture->getRevision()) {
        glBindTexture(GL_TEXTURE_2D, objects.texture);
        m_boundTexture = objects.texture;
        setTextureParameters(texture->hasNearestSampling() ? GL_NEAREST : GL_LINEAR);
        // A render target gets storage of its size but no pixels; its contents come from drawing
        // into it.
        const uint8_t* pixels = texture->isRenderTarget() ? nullptr : texture->getPixels().data();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelWidth(), texture->getPixelHeight(),
                     0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        objects.revision = texture->getRevision();
    }
    return objects.texture;
}

// Sets all the state of a draw except the vertices and the scissor rectangles, which the callers
// set per rectangle. It reads m_drawClips, so cutToScreenClips has to run before it and the list
// has to be empty for draws that are not cut.
void GLES2Backend::apply(const DrawState& state) {
    const bool multi = state.textureCount > 1;
    // Untextured quads (gradients, colour layers) skip sampling a white texel: a software
    // rasteriser fills them several times faster, within a step of the same colours.
    const bool untextured =
        !multi && state.texture == nullptr && state.program == GLProgram::positionTextureColor();
    // With several textures the program is chosen by their number alone and state.program is not
    // looked at.
    const Program* program =
        useProgram(multi        ? GLProgram::positionTextureColorMulti(state.textureCount)
                   : untextured ? GLProgram::positionColor()
                                : state.program);
    if (multi) {
        // Uploads happen on unit 0; then units 1.. are bound first, so unit 0 stays active.
        unsigned int ids[DrawState::kMaxTextures] = {};
        // Slot 0 is state.texture and slot i is moreTextures[i - 1], so slot 3 comes from
        // moreTextures[2].
        for (int i = 0; i < state.textureCount; ++i) {
            ids[i] = textureId(i == 0 ? state.texture : state.moreTextures[i - 1]);
        }
        for (int i = state.textureCount - 1; i >= 0; --i) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
            glBindTexture(GL_TEXTURE_2D, ids[i]);
            // Sampler i reads texture unit i, matching the slot numbers the quads carry.
            glUniform1i(program->textures[i], i);
        }
        // Only unit 0 is cached; the higher units are bound anew for every such batch.
        m_boundTexture = ids[0];
    } else {
        const unsigned int texture = textureId(state.texture);
        if (m_boundTexture != texture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            m_boundTexture = texture;
        }
    }
    // Compared with the last blend set, so runs of draws with equal blending make no calls here.
    if (!m_blendKnown || m_blend != state.blend) {
        // Replacing needs no blending: a software rasteriser then skips reading the target.
        if (state.blend == BlendFunc::opaque()) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
        }
        glBlendFunc(toGL(state.blend.src), toGL(state.blend.dst));
        m_blend = state.blend;
        m_blendKnown = true;
    }
    // Must be switched off as well as on: a scissor left from an earlier draw would cut this one.
    if (state.clipCount > 0 || m_drawClips.size() > 0) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // GLES 2 accepts only GL_FALSE for transpose, so the matrix has to be stored column by column.
    glUniformMatrix4fv(program->mvp, 1, GL_FALSE, state.mvp.m);
    if (program->texture >= 0) {
        glUniform1i(program->texture, 0);
    }
    if (program->color >= 0) {
        glUniform4f(program->color, state.color.r, state.color.g, state.color.b, state.color.a);
    }
}

// The attribute pointers are set after the bind because each one remembers the buffer bound at
// that moment.
void GLES2Backend::uploadVertices(const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Orphan the old storage so the driver need not wait for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
    pointAttributes();
}

// Describes the layout of Vertex to GL. The slot attribute is left out, as it lives in a buffer of
// its own and is set up by sendQuads.
void GLES2Backend::pointAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(kColorAttribute);
    // Four bytes read as normalised values: 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(kTexCoordAttribute);
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
}

// Directs drawing, clearing and reading to a texture, or to the window when target is null. The
// viewport is also kept, because quad bounds and pixel areas are worked out from it.
void GLES2Backend::bindTarget(Texture2D* target, const Viewport& viewport) {
    if (target == nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_defaultFramebuffer));
    } else {
        // Comes first so that the texture has storage by the time it is attached to a framebuffer.
        const unsigned int texture = textureId(target);
        TextureObjects& objects = objectsFor(target);
        // The framebuffer is made once per texture. A later upload redefines the same GL texture
        // name, so the attachment still holds.
        if (objects.framebuffer == 0) {
            glGenFramebuffers(1, &objects.framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, objects.framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                log("GLES2Backend: a %dx%d render target is not complete", target->getPixelWidth(),
                    target->getPixelHeight());
            }
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, objects.framebuffer);
        }
    }
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    m_viewport = viewport;
    // Screen clips count only while this is true.
    m_onWindow = target == nullptr;
}

// Copies pixels from the bound target into the texture. The area must have exactly the texture's
// size in pixels; otherwise nothing happens.
void GLES2Backend::copyToTexture(Texture2D* texture, const Viewport& area) {
    if (texture == nullptr || area.width != texture->getPixelWidth() ||
        area.height != texture->getPixelHeight()) {
        return;
    }
    // Any pending upload is done now, before the copy. Left for later, it would overwrite the
    // copied pixels at the texture's next use.
    const unsigned int id = textureId(texture);
    glBindTexture(GL_TEXTURE_2D, id);
    m_boundTexture = id;
    // A copy may not ask for a channel the target lacks (a window often has no alpha).
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    const GLenum format = alphaBits > 0 ? GL_RGBA : GL_RGB;
    glCopyTexImage2D(GL_TEXTURE_2D, 0, format, area.x, area.y, area.width, area.height, 0);
}

// glClear ignores the viewport but obeys the scissor, so the scissor is turned off to clear the
// whole target, or moved over the screen clips one by one. It is left off; apply decides again for
// the next draw.
void GLES2Backend::clear(const Color4F& color) {
    glClearColor(color.r, color.g, color.b, color.a);
    if (!m_onWindow || m_screenClips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    for (const Viewport& clip : m_screenClips) {
        if (!clip.empty()) {
            glScissor(clip.x, clip.y, clip.width, clip.height);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

// Copies the rectangles, so the caller's array may go away. A null pointer or a count of 0 lifts
// the limit. A list holding only empty rectangles is still a limit: nothing is then drawn or
// cleared on the window.
void GLES2Backend::setScreenClips(const Viewport* rects, std::size_t count) {
    m_screenClips.assign(rects, rects + (rects != nullptr ? count : 0));
}

// Meets each clip of the state with the box and then with each screen clip, keeping what is left.
// A box 50..150 wide, a state clip 0..100 and a screen clip 80..180 leave 80..100. True with an
// empty m_drawClips means there is nothing to draw.
bool GLES2Backend::cutToScreenClips(const DrawState& state, const Viewport& box) {
    m_drawClips.clear();
    if (!m_onWindow || m_screenClips.empty()) {
        return false;
    }
    // Without clips of its own the state still needs one pass, with the box alone as its area.
    const std::size_t own = std::max<std::size_t>(state.clipCount, 1);
    for (std::size_t c = 0; c < own; ++c) {
        const Viewport area = state.clipCount > 0 ? state.clips[c].meet(box) : box;
        for (const Viewport& clip : m_screenClips) {
            const Viewport part = area.meet(clip);
            if (!part.empty()) {
                m_drawClips.push_back(part);
            }
        }
    }
    return true;
}

// Chooses the cheapest of three ways to draw a batch: as an opaque fill without blending, in one
// go with the texture picked per pixel, or as one draw per run of equal slots. Quad order is kept
// in all of them, since later quads may cover earlier ones.
void GLES2Backend::drawQuads(const DrawState& state, const Quad* quads, std::size_t quadCount,
                             const uint8_t* slots) {
    if (isOpaqueFill(state.texture, state.textureCount, state.program, state.blend, quads,
                     quadCount)) {
        DrawState fill = state;
        fill.blend = BlendFunc::opaque();
        drawRange(fill, quads, quadCount, nullptr);
        return;
    }
    if (state.textureCount <= 1 || slots == nullptr ||
        !pickCostsMoreThanRuns(state, quads, quadCount)) {
        drawRange(state, quads, quadCount, slots);
        return;
    }
    // Each run of quads of one texture with the one-texture program: the same pixels, and a
    // software rasteriser samples one texture per pixel instead of every one of the batch.
    DrawState run = state;
    run.program = GLProgram::positionTextureColor();
    run.textureCount = 1;
    // Slots 0, 0, 2, 2, 0 make three runs: quads 0 and 1, quads 2 and 3, then quad 4. The two runs
    // of slot 0 are not joined, as that would change the drawing order.
    for (std::size_t first = 0; first < quadCount;) {
        std::size_t end = first + 1;
        while (end < quadCount && slots[end] == slots[first]) {
            ++end;
        }
        run.texture = slots[first] == 0 ? state.texture : state.moreTextures[slots[first] - 1];
        // Now that the run holds a single slot, the clips of that slot can replace those of the
        // whole batch.
        if (state.slotClipCounts[slots[first]] > 0) {
            run.clips = state.slotClips[slots[first]];
            run.clipCount = state.slotClipCounts[slots[first]];
        } else {
            run.clips = state.clips;
            run.clipCount = state.clipCount;
        }
        drawRange(run, quads + first, end - first, nullptr);
        first = end;
    }
}

// Adds up the pixel area of the quads, overlaps counted each time, and weighs it by the extra
// textures sampled. Quads covering 10000 pixels with 3 textures give 20000, which is not above the
// limit, so the batch stays whole; with 4 textures they give 30000 and it is split.
bool GLES2Backend::pickCostsMoreThanRuns(const DrawState& state, const Quad* quads,
                                         std::size_t count) const {
    // About a tenth of a small window: below it the pick is cheaper than the extra calls.
    constexpr double kPickedPixelsWorthRuns = 20000.0;
    // Corner positions to target pixels through the batch's projection.
    const double sx = 0.5 * m_viewport.width * state.mvp.m[0];
    // Clip space is 2 units across, hence the half: a 960 pixel wide viewport with m[0] = 2/480
    // gives 2 pixels per unit.
    const double sy = 0.5 * m_viewport.height * state.mvp.m[5];
    double area = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        // The cross product of the two edges that meet at bl, which is the area of a
        // parallelogram. Its sign depends on the corner order and on flips, so the absolute value
        // is taken below.
        const double cross =
            (q.br.x - q.bl.x) * (q.tl.y - q.bl.y) - (q.tl.x - q.bl.x) * (q.br.y - q.bl.y);
        area += std::abs(cross * sx * sy);
    }
    return area * (state.textureCount - 1) > kPickedPixelsWorthRuns;
}

// Sends the vertices for one GL call. Quads are copied as raw bytes, so Quad has to be exactly
// four Vertex values in a row, as the shared indices expect.
void GLES2Backend::sendQuads(const Quad* quads, std::size_t count, const uint8_t* slots) {
    if (slots != nullptr) {
        m_vertexSlots.resize(count * 4);
        for (std::size_t q = 0; q < count; ++q) {
            // GL has no attribute per quad, so the slot is repeated for its four vertices: slots
            // 0, 2 become 0, 0, 0, 0, 2, 2, 2, 2.
            std::fill_n(&m_vertexSlots[q * 4], 4, slots[q]);
        }
        glBindBuffer(GL_ARRAY_BUFFER, m_slotBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexSlots.size()),
                     m_vertexSlots.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(kTexSlotAttribute);
        // Not normalised, so slot 2 arrives in the shader as 2.0.
        glVertexAttribPointer(kTexSlotAttribute, 1, GL_UNSIGNED_BYTE, GL_FALSE, 0, nullptr);
    }
    uploadVertices(quads, count * sizeof(Quad));
}

void GLES2Backend::drawRange(const DrawState& state, const Quad* quads, std::size_t quadCount,
                             const uint8_t* slots) {
    if (m_onWindow && !m_screenClips.empty()) {
        drawRangeWithin(state, quads, quadCount, slots);
        return;
    }
    apply(state);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    const bool multi = state.textureCount > 1 && slots != nullptr;
    // 40000 quads go out as 16384, 16384 and 7232. Each part is uploaded to the start of the
    // buffer, so the same indices from 0 fit all of them.
    for (std::size_t done = 0; done < quadCount; done += kMaxQuadsPerDraw) {
        const std::size_t n = std::min(kMaxQuadsPerDraw, quadCount - done);
        sendQuads(quads + done, n, multi ? slots + done : nullptr);
        // The same triangles within each rectangle: every pixel drawn at most once.
        for (std::size_t c = 0; c < std::max<std::size_t>(state.clipCount, 1); ++c) {
            if (state.clipCount > 0) {
                const Viewport& clip = state.clips[c];
                glScissor(clip.x, clip.y, clip.width, clip.height);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
        }
        // Draws with one texture send no slots, so the array must not stay enabled with data of
        // this batch.
        if (multi) {
            glDisableVertexAttribArray(kTexSlotAttribute);
        }
    }
}

// Works out the pixel bounds of every quad, cuts their union to the clips, then draws for each
// remaining rectangle just the quads whose bounds meet it. A quad that spans two rectangles is
// sent twice, but the scissor keeps each copy to its own.
void GLES2Backend::drawRangeWithin(const DrawState& state, const Quad* quads, std::size_t count,
                                   const uint8_t* slots) {
    const bool multi = state.textureCount > 1 && slots != nullptr;
    m_quadBounds.resize(count);
    PixelBox all;
    for (std::size_t q = 0; q < count; ++q) {
        // The corners are read as floats from bl on, one Vertex apart, so bl has to be the first
        // corner in Quad's memory.
        const PixelBox box =
            pixelBox(state.mvp, m_viewport, &quads[q].bl.x, 4, sizeof(Vertex) / sizeof(float));
        m_quadBounds[q] = wholePixels(box, m_viewport);
        all.add(box);
    }
    // Returning before apply saves all GL calls for a batch that lies outside the clips.
    if (!cutToScreenClips(state, wholePixels(all, m_viewport)) || m_drawClips.empty()) {
        return;
    }
    apply(state);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    // Quads that do not reach a rectangle change nothing within it; those that do keep their
    // order and state, so each pixel comes out as drawing them all gives.
    m_clipsNow.swap(m_drawClips);
    // apply has already seen the list and turned the scissor on. It is emptied now so that the
    // next apply does not take these rectangles for its own.
    m_drawClips.clear();
    for (const Viewport& clip : m_clipsNow) {
        m_someQuads.clear();
        m_someSlots.clear();
        for (std::size_t q = 0; q < count; ++q) {
            if (!m_quadBounds[q].meet(clip).empty()) {
                m_someQuads.push_back(quads[q]);
                // The slots are filtered along with the quads, so both lists keep matching
                // indices.
                if (multi) {
                    m_someSlots.push_back(slots[q]);
                }
            }
        }
        glScissor(clip.x, clip.y, clip.width, clip.height);
        for (std::size_t done = 0; done < m_someQuads.size(); done += kMaxQuadsPerDraw) {
            const std::size_t n = std::min(kMaxQuadsPerDraw, m_someQuads.size() - done);
            sendQuads(m_someQuads.data() + done, n, multi ? m_someSlots.data() + done : nullptr);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
            if (multi) {
                glDisableVertexAttribArray(kTexSlotAttribute);
            }
        }
    }
}

// A strip cannot be thinned out quad by quad, so when screen clips cut it, the whole strip is
// drawn once per rectangle. The bounds are read from vertices[0] on, so at least one vertex is
// needed.
void GLES2Backend::drawTriangleStrip(const DrawState& state, const Vertex* vertices,
                                     std::size_t vertexCount) {
    const bool cut =
        m_onWindow && !m_screenClips.empty() &&
        cutToScreenClips(state, wholePixels(pixelBox(state.mvp, m_viewport, &vertices[0].x,
                                                     vertexCount, sizeof(Vertex) / sizeof(float)),
                                            m_viewport));
    if (cut && m_drawClips.empty()) {
        return;  // all of it falls where the window keeps its pixels
    }
    apply(state);
    uploadVertices(vertices, vertexCount * sizeof(Vertex));
    if (!cut) {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertexCount));
        return;
    }
    for (const Viewport& clip : m_drawClips) {
        glScissor(clip.x, clip.y, clip.width, clip.height);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertexCount));
    }
    // Left filled, the list would make the next apply turn the scissor on for a draw that is not
    // cut.
    m_drawClips.clear();
}

// Frees the GL objects of a texture; one this backend has not used is ignored.
void GLES2Backend::releaseTexture(Texture2D* texture) {
    auto found = m_textures.find(texture);
    if (found == m_textures.end()) {
        return;
    }
    // GL may hand a deleted name out again. With the old name still cached, a new texture of the
    // same number would be taken as bound and its bind skipped.
    if (m_boundTexture == found->second.texture) {
        m_boundTexture = 0;
    }
    glDeleteTextures(1, &found->second.texture);
    if (found->second.framebuffer) {
        glDeleteFramebuffers(1, &found->second.framebuffer);
    }
    texture->detachBackend(this);
    m_textures.erase(found);
}

// Reads from whichever target bindTarget chose last. y counts from the bottom, as in GL; only the
// order of the returned rows is turned round. A width or height of 0 gives an empty result.
std::vector<uint8_t> GLES2Backend::readPixels(int x, int y, int width, int height) const {
    std::vector<uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    if (rows.empty()) {
        return rows;
    }
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> flipped(rows.size());
    // With height 3, rows 0, 1, 2 of the result come from rows 2, 1, 0 as read.
    for (int r = 0; r < height; ++r) {
        std::copy_n(&rows[static_cast<std::size_t>(height - 1 - r) * stride], stride,
                    &flipped[static_cast<std::size_t>(r) * stride]);
    }
    return flipped;
}

}  // namespace eng
