/*
 * Creates textures from pixels, from a size alone or as render targets, and records which part of
 * each may hold something visible. That record is kept twice, as one bounding rectangle and as
 * cells, and the two are updated together. Backends register themselves with a texture, and its
 * destructor tells them to release what they made for it.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "engine/render/RenderBackend.h"

namespace eng {

namespace {
int g_liveTextures = 0;
}  // namespace

int Texture2D::getLiveCount() {
    return g_liveTextures;
}

// A scale factor that is not positive becomes 1, so getContentSize() can divide by it. The texture
// starts painted all over, and createWithPixels() then narrows that.
Texture2D::Texture2D(int width, int height, float contentScaleFactor, bool renderTarget)
    : m_width(width),
      m_height(height),
      m_contentScaleFactor(contentScaleFactor > 0.0f ? contentScaleFactor : 1.0f),
      m_renderTarget(renderTarget),
      m_painted{0, 0, width, height} {
    ++g_liveTextures;
    m_cells.reset(width, height);
    m_cells.add(m_painted);
}

Texture2D* Texture2D::createWithPixels(const uint8_t* rgba, int width, int height,
                                       float contentScaleFactor, bool premultiplied) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        return nullptr;
    }
    auto* texture = new Texture2D(width, height, contentScaleFactor, false);
    texture->m_premultiplied = premultiplied;
    // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, past a 32-bit int.
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    texture->m_pixels.assign(rgba, rgba + bytes);
    // Reads m_pixels, so it must follow the copy above.
    texture->findPaintedCells();
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createSized(int width, int height, float contentScaleFactor) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto* texture = new Texture2D(width, height, contentScaleFactor, false);
    texture->m_premultiplied = true;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createRenderTarget(int pixelWidth, int pixelHeight,
                                         float contentScaleFactor) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return nullptr;
    }
    auto* texture = new Texture2D(pixelWidth, pixelHeight, contentScaleFactor, true);
    texture->m_premultiplied = true;
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    --g_liveTextures;
    // Copy: a backend detaches itself while being told.
    const std::vector<RenderBackend*> backends = m_backends;
    for (RenderBackend* backend : backends) {
        backend->releaseTexture(this);
    }
}

void Texture2D::findPaintedCells() {
    // Blank means all four bytes zero: such a texel adds nothing under any blending that keeps
    // the target where the source is transparent, premultiplied or not.
    const int cell = kImageCellTexels;
    m_cells.reset(m_width, m_height, cell);
    // Starts empty so that addPaintedArea() grows it from nothing; a wholly blank image leaves it
    // empty.
    m_painted = {};
    for (int y0 = 0; y0 < m_height; y0 += cell) {
        for (int x0 = 0; x0 < m_width; x0 += cell) {
            // Edge cells are cut to the image: a width of 20 gives columns 0-8, 8-16 and 16-20.
            const int x1 = std::min(m_width, x0 + cell);
            const int y1 = std::min(m_height, y0 + cell);
            bool ink = false;
            for (int y = y0; y < y1 && !ink; ++y) {
                const uint8_t* row = &m_pixels[(static_cast<std::size_t>(y) * m_width + x0) * 4];
                // One nonzero byte settles the cell, so its remaining rows are skipped.
                ink = std::any_of(row, row + (x1 - x0) * 4, [](uint8_t b) { return b != 0; });
            }
            if (ink) {
                addPaintedArea({x0, y0, x1 - x0, y1 - y0});
            }
        }
    }
}

void Texture2D::setPaintedArea(const Viewport& area) {
    m_painted = area;
    m_cells.reset(m_width, m_height);
    m_cells.add(area);
}

void Texture2D::addPaintedArea(const Viewport& area) {
    const Viewport added = area.within(m_width, m_height);
    if (added.empty()) {
        return;
    }
    // An empty rectangle is replaced, not joined, or its corner at (0, 0) would stretch the result
    // to the origin.
    if (m_painted.empty()) {
        m_painted = added;
    } else {
        // The far edges are taken before x and y move, as they depend on the old origin. Joining
        // {16, 8, 4, 8} to {0, 0, 8, 8} gives edges 20 and 16, hence {0, 0, 20, 16}.
        const int x1 = std::max(added.x + added.width, m_painted.x + m_painted.width);
        const int y1 = std::max(added.y + added.height, m_painted.y + m_painted.height);
        m_painted.x = std::min(added.x, m_painted.x);
        m_painted.y = std::min(added.y, m_painted.y);
        m_painted.width = x1 - m_painted.x;
        m_painted.height = y1 - m_painted.y;
    }
    // Only the added part goes to the cells, not the gap the joined rectangle may cover.
    m_cells.add(added);
}

Size Texture2D::getContentSize() const {
    return {static_cast<float>(m_width) / m_contentScaleFactor,
            static_cast<float>(m_height) / m_contentScaleFactor};
}

void Texture2D::attachBackend(RenderBackend* backend) {
    // Registered once however often it attaches, so the destructor tells it once.
    if (std::find(m_backends.begin(), m_backends.end(), backend) == m_backends.end()) {
        m_backends.push_back(backend);
    }
}

void Texture2D::detachBackend(RenderBackend* backend) {
    m_backends.erase(std::remove(m_backends.begin(), m_backends.end(), backend), m_backends.end());
}

}  // namespace eng
