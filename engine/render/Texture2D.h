#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/render/PaintedCells.h"
#include "engine/render/Viewport.h"

namespace eng {

class RenderBackend;

// An RGBA image, filtered linearly unless asked otherwise. The pixels stay on the CPU side; a
// backend uploads them the first time it draws with the texture, so textures can be made without
// any GL context. A render target texture has no pixels: the backend gives it storage when it is
// first drawn into.
class Texture2D : public Ref {
public:
    // Side of the cells an image's blank texels are found in: small enough to follow a glow's
    // round edge, large enough that a drawing of it splits into few rectangles.
    static constexpr int kImageCellTexels = 8;

    // `rgba` holds width * height * 4 bytes, first row at the top of the image; `premultiplied`
    // says the colours are already multiplied by alpha. Null when the size is not positive.
    static Texture2D* createWithPixels(const uint8_t* rgba, int width, int height,
                                       float contentScaleFactor, bool premultiplied = false);
    static Texture2D* createRenderTarget(int pixelWidth, int pixelHeight, float contentScaleFactor);
    // An image's size without its pixels (premultiplied, as images are kept), for a run that
    // never draws. Null when the size is not positive.
    static Texture2D* createSized(int width, int height, float contentScaleFactor);
    ~Texture2D() override;
    // Textures alive now (cached or not): soak runs watch it return to its baseline.
    static int getLiveCount();

    int getPixelWidth() const { return m_width; }
    int getPixelHeight() const { return m_height; }
    // Size in points: pixels divided by the content scale factor it was made with.
    Size getContentSize() const;
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    bool isRenderTarget() const { return m_renderTarget; }
    // Render targets hold premultiplied colour: what blending leaves on transparent black.
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    // Bumped whenever the pixels change, so a backend knows to upload them again.
    unsigned int getRevision() const { return m_revision; }

    // The pixels that may hold anything but transparent black, so that a drawing of the texture
    // can be limited to them. An image's are found from its pixels, in cells of
    // kImageCellTexels. A render target's are kept by the renderer: emptied on a clear to
    // transparent and grown by every draw into the target (a new target's storage is
    // undefined: painted all over). A texture without pixels counts as painted all over.
    const Viewport& getPaintedArea() const { return m_painted; }
    // Which cells of the painted area were painted.
    const PaintedCells& getPaintedCells() const { return m_cells; }
    // Some of the texture is known to be transparent black.
    bool isPartlyPainted() const { return !(m_painted == getWholeArea()) || !m_cells.isFull(); }
    // The painted area becomes `area`, all of it painted.
    void setPaintedArea(const Viewport& area);
    // The painted area grows by `area` (clipped to the texture).
    void addPaintedArea(const Viewport& area);
    Viewport getWholeArea() const { return {0, 0, m_width, m_height}; }

    // Sampled at the nearest texel instead of between texels: a copy drawn one texel to a pixel
    // then gives back exactly the pixels it holds. Set before the texture is first drawn.
    void setNearestSampling(bool nearest) { m_nearest = nearest; }
    bool hasNearestSampling() const { return m_nearest; }

    // A backend that made GPU objects for this texture registers itself, to be told when it goes.
    void attachBackend(RenderBackend* backend);
    void detachBackend(RenderBackend* backend);

private:
    Texture2D(int width, int height, float contentScaleFactor, bool renderTarget);
    // Finds the painted area and cells of an image from its pixels.
    void findPaintedCells();

    int m_width;
    int m_height;
    float m_contentScaleFactor;
    bool m_renderTarget;
    bool m_premultiplied = false;
    bool m_nearest = false;
    unsigned int m_revision = 1;
    Viewport m_painted;
    PaintedCells m_cells;
    std::vector<uint8_t> m_pixels;
    std::vector<RenderBackend*> m_backends;
};

}  // namespace eng
