#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/OpaqueFill.h"
#include "engine/render/PixelBox.h"
#include "engine/render/RenderBackend.h"

namespace eng {

// pixelBox() also steps from the first corner's x through all four corners, one Vertex at a time.
static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "quads are read as four packed vertices");
// Padding bytes have no defined value, so equal frames could otherwise compare as different.
static_assert(sizeof(Vertex) == 4 * sizeof(float) + sizeof(Color4B),
              "vertices have no padding, so frames compare as bytes");

namespace {

// Applies the matrix to a point with z = 0, without a perspective division. Colour and texture
// coordinates are copied unchanged.
Vertex transformed(const Vertex& v, const Mat4& t) {
    Vertex out = v;
    out.x = t.m[0] * v.x + t.m[4] * v.y + t.m[12];
    out.y = t.m[1] * v.x + t.m[5] * v.y + t.m[13];
    return out;
}

// Edges along the target's axes: the quad fills its pixel box.
bool isSquareOn(const Quad& q) {
    return q.bl.y == q.br.y && q.tl.y == q.tr.y && q.bl.x == q.tl.x && q.br.x == q.tr.x;
}

// Square on, its texture laid the same way.
bool isUpright(const Quad& q) {
    return isSquareOn(q) && q.bl.v == q.br.v && q.tl.v == q.tr.v && q.bl.u == q.tl.u &&
           q.br.u == q.tr.u && q.br.u != q.bl.u && q.tl.v != q.bl.v;
}

// An upright quad whose texture coordinates stay within the texture: none of its pixels shows a
// clamped edge texel beyond them.
bool mapsTexelsUpright(const Quad& q) {
    const auto inside = [](float t) { return t >= 0.0f && t <= 1.0f; };
    return isUpright(q) && inside(q.bl.u) && inside(q.br.u) && inside(q.bl.v) && inside(q.tl.v);
}

// Where `texels` of `texture` (one more all round, for linear filtering) land in target pixels,
// drawn by the upright quad `q` whose pixel box is `whole`.
PixelBox texelsShown(const Quad& q, const Texture2D* texture, const Viewport& texels,
                     const Mat4& mvp, const Viewport& viewport, const PixelBox& whole) {
    const double w = texture->getPixelWidth();
    const double h = texture->getPixelHeight();
    const double u0 = (texels.x - 1) / w;
    const double u1 = (texels.x + texels.width + 1) / w;
    const double v0 = (texels.y - 1) / h;
    const double v1 = (texels.y + texels.height + 1) / h;
    const auto alongX = [&q](double u) {
        return static_cast<float>(q.bl.x + (u - q.bl.u) / (q.br.u - q.bl.u) * (q.br.x - q.bl.x));
    };
    const auto alongY = [&q](double v) {
        return static_cast<float>(q.bl.y + (v - q.bl.v) / (q.tl.v - q.bl.v) * (q.tl.y - q.bl.y));
    };
    const float corners[4] = {alongX(u0), alongY(v0), alongX(u1), alongY(v1)};
    PixelBox shown = pixelBox(mvp, viewport, corners, 2, 2);
    shown.x0 = std::max(shown.x0, whole.x0);
    shown.y0 = std::max(shown.y0, whole.y0);
    shown.x1 = std::min(shown.x1, whole.x1);
    shown.y1 = std::min(shown.y1, whole.y1);
    return shown.empty() ? PixelBox{} : shown;
}

// Whether drawing `texture` may leave out some of its quads' pixels: some of it is known to be
// transparent black.
bool partlyPainted(const Texture2D* texture) {
    return texture != nullptr && texture->isPartlyPainted();
}

// A quad drawn of `texture` whose pixel box is `whole`, in target pixels: where its texture can
// show. For a render target whose painted area is known, an upright quad shows it only where the
// painted texels (one more all round, for linear filtering) land.
PixelBox showingBox(const Quad& q, const Texture2D* texture, const Mat4& mvp,
                    const Viewport& viewport, const PixelBox& whole) {
    if (!partlyPainted(texture)) {
        return whole;
    }
    const Viewport& painted = texture->getPaintedArea();
    if (painted.width <= 0 || painted.height <= 0) {
        return {};
    }
    if (!mapsTexelsUpright(q)) {
        return whole;
    }
    return texelsShown(q, texture, painted, mvp, viewport, whole);
}

// The pixels of `rects` (which may overlap) as disjoint rectangles: bands between their top and
// bottom edges, each cut into the runs the rectangles cover, a run carried on down while the
// bands below repeat it.
std::vector<Viewport> disjointCover(const std::vector<Viewport>& rects) {
    std::vector<int> edges;
    for (const Viewport& r : rects) {
        edges.push_back(r.y);
        edges.push_back(r.y + r.height);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Viewport> out;
    std::vector<std::size_t> open;
    std::vector<std::size_t> nowOpen;
    std::vector<std::pair<int, int>> runs;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int y0 = edges[band];
        const int y1 = edges[band + 1];
        runs.clear();
        for (const Viewport& r : rects) {
            if (r.y <= y0 && r.y + r.height >= y1) {
                runs.emplace_back(r.x, r.x + r.width);
            }
        }
        std::sort(runs.begin(), runs.end());
        nowOpen.clear();
        for (std::size_t i = 0; i < runs.size();) {
            int x0 = runs[i].first;
            int x1 = runs[i].second;
            for (++i; i < runs.size() && runs[i].first <= x1; ++i) {
                x1 = std::max(x1, runs[i].second);
            }
            const auto same = std::find_if(open.begin(), open.end(), [&](std::size_t k) {
                return out[k].x == x0 && out[k].width == x1 - x0 && out[k].y + out[k].height == y0;
            });
            if (same != open.end()) {
                out[*same].height += y1 - y0;
                nowOpen.push_back(*same);
            } else {
                nowOpen.push_back(out.size());
                out.push_back({x0, y0, x1 - x0, y1 - y0});
            }
        }
        open.swap(nowOpen);
    }
    return out;
}

// Whether drawing transparent black with `blend` leaves the target as it was, so pixels where a
// texture is transparent black may be left out.
bool blankKeepsTarget(const BlendFunc& blend) {
    // With a source of all zeros only the destination term remains, and each of these factors is
    // then 1. The source factor does not matter, since it multiplies zero.
    return blend.dst == BlendFactor::One || blend.dst == BlendFactor::OneMinusSrcAlpha ||
           blend.dst == BlendFactor::OneMinusSrcColor;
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
    // The default program is filled in here, so that a null program and an explicit request for
    // the default one can share a batch.
    const GLProgram* program =
        command.program ? command.program : GLProgram::positionTextureColor();
    // Light that adds up ({ONE, ONE}) is the premultiplied blend of a source with no coverage:
    // the colour is added and the destination kept whole. Drawn that way, glowing discs batch
    // with the labels and sprites between them instead of splitting every batch.
    const bool additiveAsPremultiplied =
        command.blend == BlendFunc::additive() && program == GLProgram::positionTextureColor();
    // Ranges are kept as indices because the array may move when it grows; the references in the
    // loop are taken after the resize.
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
        // The program multiplies vertex colour by texel, so a vertex alpha of 0 makes the output
        // alpha 0 whatever the texture holds. One minus source alpha is then 1, and the colour is
        // simply added.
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
    // Lets a texture whose revision has changed count as a difference even when the same texture
    // is drawn in the same place.
    entry.revision = command.texture ? command.texture->getRevision() : 0;
    m_entries.push_back(std::move(entry));
}

void Renderer::addCommand(const CustomCommand& command) {
    if (!command.func) {
        return;
    }
    Entry entry;
    entry.kind = Kind::Custom;
    // For a custom command this is an index into m_customs, not into the quads, and it must be
    // read before the push below.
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
    // The colour is copied, so the pointer need not outlive the call. Null means the target keeps
    // its earlier contents.
    if (clearColor) {
        entry.clear = true;
        entry.clearColor = *clearColor;
    }
    m_entries.push_back(std::move(entry));
    ++m_openTargets;
}

void Renderer::endRenderTarget() {
    // Refusing an unmatched end keeps the counter from wrapping below zero and keeps the screen at
    // the bottom of the stack in render().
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
    // Without a positive design size there is no range to map, so the target keeps its default
    // projection.
    if (m_designSize.width > 0.0f && m_designSize.height > 0.0f) {
        target.projection = Mat4::orthographic(0.0f, m_designSize.width, 0.0f, m_designSize.height,
                                               -1024.0f, 1024.0f);
    }
    return target;
}

Renderer::Target Renderer::textureTarget(Texture2D* texture) const {
    Target target;
    target.texture = texture;
    // The viewport counts pixels while the projection uses the content size, so the two may differ
    // in scale: with 200 pixels for a content width of 100, x = 50 lands on pixel 100.
    target.viewport = {0, 0, texture->getPixelWidth(), texture->getPixelHeight()};
    const Size size = texture->getContentSize();
    target.projection = Mat4::orthographic(0.0f, size.width, 0.0f, size.height, -1024.0f, 1024.0f);
    return target;
}

// An open batch must be flushed before this call, because flush() reads the projection and
// viewport replaced here.
void Renderer::bind(const Target& target) {
    m_backend->bindTarget(target.texture, target.viewport);
    m_projection = target.projection;
    m_boundTexture = target.texture;
    m_boundViewport = target.viewport;
}

void Renderer::paint(const Viewport& area) {
    if (m_boundTexture == nullptr || area.width <= 0 || area.height <= 0) {
        return;
    }
    m_boundTexture->addPaintedArea(area);
}

// Textures are compared by address and revision, not by content. The clear colour is left out:
// queueRepeatsLastFrame() turns down render passes before they get here.
bool Renderer::Entry::sameAs(const Entry& o) const {
    return kind == o.kind && texture.get() == o.texture.get() && revision == o.revision &&
           blend == o.blend && program == o.program && first == o.first && count == o.count &&
           clear == o.clear;
}

bool Renderer::queueRepeatsLastFrame() const {
    // The size checks also keep the loop and the byte comparison below within both frames' arrays.
    if (!m_lastValid || m_entries.size() != m_lastEntries.size() ||
        m_quads.size() != m_lastQuads.size() || !(m_screenViewport == m_lastViewport) ||
        m_designSize.width != m_lastDesignSize.width ||
        m_designSize.height != m_lastDesignSize.height ||
        std::memcmp(&m_clearColor, &m_lastClearColor, sizeof m_clearColor) != 0) {
        return false;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // A custom command can draw something different from the same queue entry, and a render
        // pass changes a texture, so a queue holding either is not reported as a repeat.
        if (m_entries[i].kind != Kind::Quads || !m_entries[i].sameAs(m_lastEntries[i])) {
            return false;
        }
    }
    // Quads are plain floats and bytes with no padding: compared as bytes.
    return m_quads.empty() ||
           std::memcmp(m_quads.data(), m_lastQuads.data(), m_quads.size() * sizeof(Quad)) == 0;
}

// Drops the queue without drawing it. Open passes are closed first to bring the counter back to
// zero, and the copies of the last rendered frame stay as they are.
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
    // Render targets hold transparent black outside what was painted into them: drawing one,
    // the pixels it cannot change are left out (a software rasteriser pays for every pixel).
    // Into the window, a batch of no such target changes what it covers: nothing to work out.
    bool partly = false;
    for (int i = 0; i < m_batchTextureCount; ++i) {
        partly = partly || partlyPainted(m_batchTextures[i]);
    }
    m_clips.clear();
    if (partly || m_boundTexture != nullptr) {
        const bool clip = partly && state.program == GLProgram::positionTextureColor() &&
                          blankKeepsTarget(state.blend);
        PixelBox whole;
        PixelBox showing;
        // Into a target, quad by quad: a batch of far-apart quads paints their boxes, not the box
        // round them all.
        std::vector<Viewport>& quadAreas = m_quadAreas;
        quadAreas.clear();
        // Per slot: its quads so far and the pixel box of its last one.
        std::size_t slotQuads[DrawState::kMaxTextures] = {};
        std::size_t slotLast[DrawState::kMaxTextures] = {};
        PixelBox slotLastBox[DrawState::kMaxTextures];
        for (std::size_t i = 0; i < m_batchCount; ++i) {
            const Quad& quad = m_quads[m_batchFirst + i];
            const uint8_t slot = m_batchTextureCount > 1 ? m_slots[m_batchFirst + i] : 0;
            const PixelBox box = pixelBox(m_projection, m_boundViewport, &quad.bl.x, 4,
                                          sizeof(Vertex) / sizeof(float));
            whole.add(box);
            const PixelBox shows =
                showingBox(quad, m_batchTextures[slot], m_projection, m_boundViewport, box);
            showing.add(shows);
            if (m_boundTexture != nullptr) {
                quadAreas.push_back(wholePixels(clip ? shows : box, m_boundViewport));
            }
            ++slotQuads[slot];
            slotLast[slot] = m_batchFirst + i;
            slotLastBox[slot] = box;
        }
        const Viewport wholeArea = wholePixels(whole, m_boundViewport);
        const Viewport changed = clip ? wholePixels(showing, m_boundViewport) : wholeArea;
        if (clip && !(changed == wholeArea)) {
            m_clips.push_back(changed);
        }
        // A slot of one quad of a partly painted target: that quad changes pixels only over the
        // target's painted cells. Drawn alone (the batch's only quad, or a run of its own in the
        // backend), it keeps to them.
        for (int slot = 0; clip && slot < m_batchTextureCount; ++slot) {
            std::vector<Viewport>& parts = m_slotClips[slot];
            parts.clear();
            const Texture2D* target = m_batchTextures[slot];
            const Quad& quad = m_quads[slotLast[slot]];
            if (slotQuads[slot] != 1 || !partlyPainted(target) || !mapsTexelsUpright(quad)) {
                continue;
            }
            for (const Viewport& cells :
                 target->getPaintedCells().rectangles(target->getPaintedArea())) {
                const Viewport part = wholePixels(texelsShown(quad, target, cells, m_projection,
                                                              m_boundViewport, slotLastBox[slot]),
                                                  m_boundViewport);
                if (part.width > 0 && part.height > 0) {
                    parts.push_back(part);
                }
            }
            parts = disjointCover(parts);
            if (parts.empty()) {
                // Nothing of it shows: an empty rectangle draws nothing.
                parts.push_back({});
            }
            state.slotClips[slot] = parts.data();
            state.slotClipCounts[slot] = parts.size();
        }
        const bool byCells = clip && m_batchCount == 1 && state.slotClipCounts[0] > 0;
        if (byCells) {
            m_clips = m_slotClips[0];
        }
        for (const Viewport& part : byCells ? m_clips : quadAreas) {
            paint(part);
        }
        state.clips = m_clips.data();
        state.clipCount = m_clips.size();
    }
    // Sent even when it can change nothing: the backend's record of the frame stays whole.
    if (drawsNow()) {
        m_backend->drawQuads(state, m_quads.data() + m_batchFirst, m_batchCount,
                             m_batchTextureCount > 1 ? m_slots.data() + m_batchFirst : nullptr);
    }
    ++m_drawCalls;
    m_batchHead = nullptr;
    m_batchCount = 0;
    m_batchTextureCount = 0;
}

int Renderer::slotInBatch(const Entry& head, std::size_t end, Texture2D* const* textures,
                          int textureCount, const Entry& entry) {
    if (head.blend != entry.blend || head.program != entry.program || end != entry.first) {
        return -1;
    }
    int slot = 0;
    while (slot < textureCount && textures[slot] != entry.texture.get()) {
        ++slot;
    }
    if (slot == textureCount && (entry.program != GLProgram::positionTextureColor() ||
                                 textureCount == DrawState::kMaxTextures)) {
        return -1;
    }
    return slot;
}

bool Renderer::joinBatch(const Entry& entry) {
    const int slot = m_batchHead == nullptr
                         ? -1
                         : slotInBatch(*m_batchHead, m_batchFirst + m_batchCount, m_batchTextures,
                                       m_batchTextureCount, entry);
    if (slot < 0) {
        return false;
    }
    if (slot == m_batchTextureCount) {
        m_batchTextures[m_batchTextureCount++] = entry.texture.get();
    }
    std::fill_n(m_slots.begin() + static_cast<std::ptrdiff_t>(entry.first), entry.count,
                static_cast<uint8_t>(slot));
    m_batchCount += entry.count;
    return true;
}

void Renderer::batchQuads(const Entry& entry) {
    if (joinBatch(entry)) {
        return;
    }
    flush();
    m_batchHead = &entry;
    m_batchTextures[0] = entry.texture.get();
    m_batchTextureCount = 1;
    m_batchFirst = entry.first;
    m_batchCount = entry.count;
    std::fill_n(m_slots.begin() + static_cast<std::ptrdiff_t>(entry.first), entry.count,
                uint8_t{0});
}

std::size_t Renderer::repeatedCommands() const {
    if (!m_lastValid || !(m_screenViewport == m_lastViewport) ||
        m_designSize.width != m_lastDesignSize.width ||
        m_designSize.height != m_lastDesignSize.height ||
        std::memcmp(&m_clearColor, &m_lastClearColor, sizeof m_clearColor) != 0) {
        return 0;
    }
    const std::size_t limit = std::min(m_entries.size(), m_lastEntries.size());
    std::size_t n = 0;
    for (; n < limit; ++n) {
        const Entry& entry = m_entries[n];
        // What a render target holds may change without its commands changing.
        if (entry.kind != Kind::Quads || (entry.texture && entry.texture->isRenderTarget()) ||
            !entry.sameAs(m_lastEntries[n]) ||
            std::memcmp(&m_quads[entry.first], &m_lastQuads[entry.first],
                        entry.count * sizeof(Quad)) != 0) {
            break;
        }
    }
    return n;
}

std::size_t Renderer::batchStart(std::size_t n) const {
    // joinBatch's rule, without drawing.
    std::size_t start = 0;
    const Entry* head = nullptr;
    std::size_t end = 0;
    Texture2D* textures[DrawState::kMaxTextures] = {};
    int textureCount = 0;
    for (std::size_t i = 0; i <= n && i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.kind != Kind::Quads) {
            head = nullptr;
            start = i + 1;
            continue;
        }
        const int slot =
            head == nullptr ? -1 : slotInBatch(*head, end, textures, textureCount, entry);
        if (slot < 0) {
            head = &entry;
            start = i;
            textures[0] = entry.texture.get();
            textureCount = 1;
        } else if (slot == textureCount) {
            textures[textureCount++] = entry.texture.get();
        }
        end = entry.first + entry.count;
    }
    return start;
}

double Renderer::coveredPixels(std::size_t commands) const {
    const Target screen = screenTarget();
    const Viewport& v = m_screenViewport;
    double pixels = 0.0;
    for (std::size_t n = 0; n < commands; ++n) {
        const Entry& entry = m_entries[n];
        for (std::size_t q = entry.first; q < entry.first + entry.count; ++q) {
            const PixelBox box =
                pixelBox(screen.projection, v, &m_quads[q].bl.x, 4, sizeof(Vertex) / sizeof(float));
            const double w =
                std::min<double>(box.x1, v.x + v.width) - std::max<double>(box.x0, v.x);
            const double h =
                std::min<double>(box.y1, v.y + v.height) - std::max<double>(box.y0, v.y);
            if (w > 0.0 && h > 0.0) {
                pixels += w * h;
            }
        }
    }
    return pixels;
}

std::size_t Renderer::drawScreenCopy() {
    m_copyAfter = 0;
    const std::size_t repeated = m_screenOutput ? repeatedCommands() : 0;
    // The copy stands for whole batches only: a batch cut in two may draw through another
    // program, whose rounding can differ by a step.
    const auto startsBatch = [this](std::size_t n) {
        return n >= m_entries.size() || batchStart(n) == n;
    };
    const std::size_t held = m_screenCopy.getCommands();
    if (held > 0 && held <= repeated && m_screenCopy.getViewport() == m_screenViewport &&
        startsBatch(held)) {
        DrawState state;
        state.program = GLProgram::positionTexture();
        state.texture = m_screenCopy.getTexture();
        state.blend = BlendFunc::opaque();
        state.mvp = m_projection;
        const Quad quad = ScreenCopy::quadOver(m_designSize);
        m_backend->drawQuads(state, &quad, 1, nullptr);
        ++m_drawCalls;
        return held;
    }
    m_screenCopy.forget();
    // Making the copy costs a copy of the window on top of this frame: worth it only when the
    // commands it stands for cover the window a few times over.
    constexpr double kWindowsWorthACopy = 2.0;
    const std::size_t commands = startsBatch(repeated) ? repeated : batchStart(repeated);
    const double window = static_cast<double>(m_screenViewport.width) * m_screenViewport.height;
    if (commands > 0 && coveredPixels(commands) >= kWindowsWorthACopy * window) {
        m_copyAfter = commands;
    }
    return 0;
}

void Renderer::takeScreenCopy() {
    flush();
    // Copied from the window itself, so it holds the very pixels drawing the commands gave.
    Texture2D* texture = m_screenCopy.prepare(m_screenViewport);
    if (texture != nullptr) {
        m_backend->copyToTexture(texture, m_screenViewport);
        m_screenCopy.hold(m_screenViewport, m_copyAfter);
    }
    m_copyAfter = 0;
}

void Renderer::setScreenKept(bool kept) {
    m_screenKept = kept;
    m_screenKnown = false;
    // A kept window is redrawn where it changes, which a copy of part of a frame cannot serve.
    m_screenCopy.forget();
    m_copyAfter = 0;
}

void Renderer::markQuad(PaintedCells& cells, const Quad& quad, const Mat4& projection) const {
    cells.add(wholePixels(
        pixelBox(projection, m_screenViewport, &quad.bl.x, 4, sizeof(Vertex) / sizeof(float)),
        m_screenViewport));
}

void Renderer::markQuads(PaintedCells& cells, const Entry& entry, const std::vector<Quad>& quads,
                         const Mat4& projection) const {
    for (std::size_t q = entry.first; q < entry.first + entry.count; ++q) {
        markQuad(cells, quads[q], projection);
    }
}

bool Renderer::firstDrawReplacesChanges() const {
    // Only clears reach the bars (drawing keeps to the viewport), so they hold the clear colour
    // already; within the viewport, a first draw replacing all of it leaves nothing of a clear.
    const std::vector<std::size_t>& window = m_windowEntries[0];
    if (window.empty()) {
        return false;
    }
    const Entry& first = m_entries[window.front()];
    const Quad* quads = &m_quads[first.first];
    if (!isOpaqueFill(first.texture.get(), 1, first.program, first.blend, quads, first.count)) {
        return false;
    }
    const Viewport& v = m_screenViewport;
    const Mat4 projection = screenTarget().projection;
    return std::any_of(quads, quads + first.count, [&](const Quad& q) {
        const PixelBox box = pixelBox(projection, v, &q.bl.x, 4, sizeof(Vertex) / sizeof(float));
        return isSquareOn(q) && box.x0 <= v.x && box.y0 <= v.y && box.x1 >= v.x + v.width &&
               box.y1 >= v.y + v.height;
    });
}

bool Renderer::windowQuadCommands(const std::vector<Entry>& entries,
                                  std::vector<std::size_t>& out) {
    out.clear();
    int targets = 0;  // render-target passes open around the command
    std::vector<bool> ownPass;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        switch (entry.kind) {
            case Kind::Quads:
                if (targets == 0) {
                    out.push_back(i);
                }
                break;
            case Kind::Custom:
                if (targets == 0) {
                    return false;
                }
                break;
            case Kind::BeginTarget:
                // An ignored pass draws into whatever was bound around it.
                ownPass.push_back(entry.texture != nullptr);
                targets += ownPass.back() ? 1 : 0;
                break;
            case Kind::EndTarget:
                if (!ownPass.empty()) {
                    targets -= ownPass.back() ? 1 : 0;
                    ownPass.pop_back();
                }
                break;
        }
    }
    return true;
}

bool Renderer::findScreenChanges() {
    m_screenChanges.clear();
    if (!m_screenKept || !m_screenKnown || !m_lastValid || !(m_screenViewport == m_lastViewport) ||
        m_designSize.width != m_lastDesignSize.width ||
        m_designSize.height != m_lastDesignSize.height ||
        std::memcmp(&m_clearColor, &m_lastClearColor, sizeof m_clearColor) != 0) {
        return false;
    }
    std::vector<std::size_t>& now = m_windowEntries[0];
    std::vector<std::size_t>& before = m_windowEntries[1];
    if (!windowQuadCommands(m_entries, now) || !windowQuadCommands(m_lastEntries, before)) {
        return false;
    }
    // Small enough to follow a twinkling star, large enough that the changes make few
    // rectangles, each one more pass of the frame's draws over it.
    constexpr int kChangeCellPixels = 24;
    const Viewport& v = m_screenViewport;
    m_changedCells.reset(v.x + v.width, v.y + v.height, kChangeCellPixels);
    const Mat4 projection = screenTarget().projection;
    // Commands are paired in order from both ends while they draw alike (the same texture, blend
    // and program); the quads of a pair that differ, and all those of unpaired commands between,
    // change their pixels in both frames' places.
    const auto alike = [this](std::size_t a, std::size_t b) {
        const Entry& x = m_entries[a];
        const Entry& y = m_lastEntries[b];
        return x.texture.get() == y.texture.get() && x.blend == y.blend && x.program == y.program;
    };
    const auto compare = [&](std::size_t a, std::size_t b) {
        const Entry& x = m_entries[a];
        const Entry& y = m_lastEntries[b];
        // What a render target holds may change without its commands changing.
        if (x.count != y.count || x.revision != y.revision ||
            (x.texture && x.texture->isRenderTarget())) {
            markQuads(m_changedCells, x, m_quads, projection);
            markQuads(m_changedCells, y, m_lastQuads, projection);
            return;
        }
        for (std::size_t q = 0; q < x.count; ++q) {
            const Quad& drawn = m_quads[x.first + q];
            const Quad& last = m_lastQuads[y.first + q];
            if (std::memcmp(&drawn, &last, sizeof(Quad)) != 0) {
                markQuad(m_changedCells, drawn, projection);
                markQuad(m_changedCells, last, projection);
            }
        }
    };
    const std::size_t paired = std::min(now.size(), before.size());
    std::size_t head = 0;
    while (head < paired && alike(now[head], before[head])) {
        compare(now[head], before[head]);
        ++head;
    }
    std::size_t tail = 0;
    while (head + tail < paired &&
           alike(now[now.size() - 1 - tail], before[before.size() - 1 - tail])) {
        compare(now[now.size() - 1 - tail], before[before.size() - 1 - tail]);
        ++tail;
    }
    for (std::size_t i = head; i + tail < now.size(); ++i) {
        markQuads(m_changedCells, m_entries[now[i]], m_quads, projection);
    }
    for (std::size_t i = head; i + tail < before.size(); ++i) {
        markQuads(m_changedCells, m_lastEntries[before[i]], m_lastQuads, projection);
    }
    m_screenChanges = m_changedCells.rectangles(v);
    // Past most of the window, one pass over all of it costs less than a pass per rectangle.
    constexpr double kWholeShare = 0.75;
    double changed = 0.0;
    for (const Viewport& r : m_screenChanges) {
        changed += static_cast<double>(r.width) * r.height;
    }
    return changed < kWholeShare * v.width * v.height;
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
    m_wholeScreen = !(m_screenOutput && findScreenChanges());
    const Viewport nothing;
    if (!m_wholeScreen) {
        m_backend->setScreenClips(m_screenChanges.empty() ? &nothing : m_screenChanges.data(),
                                  std::max<std::size_t>(m_screenChanges.size(), 1));
    }
    const Target screen = screenTarget();
    // Clear the whole window (bars included), then draw within the design viewport.
    bind(screen);
    if (drawsNow() && (m_wholeScreen || !firstDrawReplacesChanges())) {
        m_backend->clear(m_clearColor);
    }

    const std::size_t copied = m_screenKept ? 0 : drawScreenCopy();
    m_commands += static_cast<int>(copied);

    std::vector<Target> stack;
    stack.push_back(screen);
    for (std::size_t i = copied; i < m_entries.size(); ++i) {
        if (m_copyAfter > 0 && i == m_copyAfter) {
            takeScreenCopy();
        }
        const Entry& entry = m_entries[i];
        switch (entry.kind) {
            case Kind::Quads:
                ++m_commands;
                batchQuads(entry);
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
                        const Color4F& c = entry.clearColor;
                        const bool blank = c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f;
                        entry.texture->setPaintedArea(blank ? Viewport{}
                                                            : entry.texture->getWholeArea());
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
    if (m_copyAfter > 0) {
        takeScreenCopy();
    }
    if (!m_wholeScreen) {
        m_backend->setScreenClips(nullptr, 0);
    }
    m_backend->endFrame();
    m_screenKnown = m_screenKept;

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
    // A pair of triangles at a time: a long curved strip (a laser) paints a thin band across
    // its box.
    if (m_boundTexture != nullptr) {
        m_stripPixels.resize(vertexCount);
        for (std::size_t i = 0; i < vertexCount; ++i) {
            const PixelBox at = pixelBox(state.mvp, m_boundViewport, &vertices[i].x, 1, 0);
            m_stripPixels[i] = {at.x0, at.y0};
        }
        for (std::size_t i = 0; i + 2 < vertexCount; i += 2) {
            PixelBox pair{1e30, 1e30, -1e30, -1e30};
            for (std::size_t k = i; k < std::min(i + 4, vertexCount); ++k) {
                pair.x0 = std::min(pair.x0, m_stripPixels[k].first);
                pair.y0 = std::min(pair.y0, m_stripPixels[k].second);
                pair.x1 = std::max(pair.x1, m_stripPixels[k].first);
                pair.y1 = std::max(pair.y1, m_stripPixels[k].second);
            }
            paint(wholePixels(pair, m_boundViewport));
        }
    }
    if (drawsNow()) {
        m_backend->drawTriangleStrip(state, vertices, vertexCount);
    }
    ++m_drawCalls;
}

}  // namespace eng
