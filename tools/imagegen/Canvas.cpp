/*
 * Paints white shapes into a cairo ARGB32 surface and post-processes its pixels. Path calls work
 * in points through the context's scale, while field, blur and colourise walk the raw 32-bit
 * pixels and convert to points themselves. Those three bracket their direct access with a flush
 * before and mark_dirty after, so that cairo's drawing and the memory agree. White pixels hold the
 * same value in all four bytes, which lets blur work from alpha alone; colourise breaks that
 * equality and therefore comes last. glow builds a second Canvas, blurs it and adds it to this
 * one.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace imagegen {

namespace {

// `in` and `out` must not overlap, because samples behind the output position are read again when
// they leave the window. `stride` is the step between samples: 1 walks a row, the image width
// walks a column.
void boxBlurLine(const uint8_t* in, uint8_t* out, int count, int stride, int radius) {
    // Running sum over a window of 2r+1 samples, clamped to zero outside.
    const int window = 2 * radius + 1;
    int sum = 0;
    // Preloads the samples before `radius`; the first turn of the main loop adds the one at
    // `radius` itself, which completes the window around sample 0.
    for (int i = 0; i < std::min(radius, count); ++i) {
        sum += in[i * stride];
    }
    for (int i = 0; i < count; ++i) {
        const int add = i + radius;
        const int sub = i - radius - 1;
        if (add < count) {
            sum += in[add * stride];
        }
        if (sub >= 0) {
            sum -= in[sub * stride];
        }
        // Divides by the full window even at the ends, so light fades towards the border. Half the
        // window is added to round: with radius 1, a lone 255 becomes (255 + 1) / 3 = 85 in three
        // neighbouring samples.
        out[i * stride] = static_cast<uint8_t>((sum + window / 2) / window);
    }
}

}  // namespace

Canvas::Canvas(double widthPts, double heightPts, double pixelsPerPoint)
    : width_(widthPts), height_(heightPts), scale_(pixelsPerPoint) {
    const int w = static_cast<int>(std::lround(widthPts * pixelsPerPoint));
    const int h = static_cast<int>(std::lround(heightPts * pixelsPerPoint));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, pixelsPerPoint, pixelsPerPoint);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Cap and join are set again because callers can change them through cr(). cairo_stroke consumes
// the path, so the next shape starts empty.
void Canvas::stroke(double lineWidth, double alpha) {
    cairo_set_source_rgba(cr_, 1, 1, 1, alpha);
    cairo_set_line_width(cr_, lineWidth);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
}

void Canvas::fill(double alpha) {
    cairo_set_source_rgba(cr_, 1, 1, 1, alpha);
    cairo_fill(cr_);
}

void Canvas::fillPreserve(double alpha) {
    cairo_set_source_rgba(cr_, 1, 1, 1, alpha);
    cairo_fill_preserve(cr_);
}

// The layer has the same size and density as this canvas, so their pixels correspond one to one.
void Canvas::glow(const std::function<void(Canvas&)>& shape, double radiusPts, double alpha) {
    Canvas layer(width_, height_, scale_);
    shape(layer);
    layer.blur(radiusPts);
    cairo_surface_flush(layer.surface_);
    cairo_save(cr_);
    // The layer is already in pixels; under the point scale it would be enlarged a second time.
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_ADD);
    cairo_set_source_surface(cr_, layer.surface_, 0, 0);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void Canvas::field(const std::function<double(double, double)>& alphaAt) {
    cairo_surface_flush(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // Samples the pixel's centre: at 2 pixels per point, pixel 0 is evaluated at 0.25
            // points.
            const double a = std::clamp(alphaAt((x + 0.5) / scale_, (y + 0.5) / scale_), 0.0, 1.0);
            const int old = static_cast<int>(row[x] >> 24);
            // Saturates instead of wrapping: 200 already there plus 0.5 (rounded to 128) gives
            // 255.
            const int v = std::min(255, old + static_cast<int>(std::lround(a * 255.0)));
            const uint32_t c = static_cast<uint32_t>(v);
            row[x] = (c << 24) | (c << 16) | (c << 8) | c;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

void Canvas::radial(double cx, double cy, const std::function<double(double)>& alphaAt) {
    field([&](double x, double y) { return alphaAt(std::hypot(x - cx, y - cy)); });
}

void Canvas::blur(double radiusPts) {
    // Three box passes approximate a Gaussian of this standard deviation.
    const double sigma = radiusPts * scale_;
    // A radius of 4 points at density 2 gives sigma 8 and r = 7, a 15-pixel window. The minimum of
    // 1 means that even a radius of 0 softens the picture.
    const int r = std::max(1, static_cast<int>(std::lround(sigma * 0.93)));
    cairo_surface_flush(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    // Content is white, so blurring the alpha plane and copying it to the
    // colour channels keeps the premultiplied invariant.
    std::vector<uint8_t> a(static_cast<size_t>(w) * h);
    std::vector<uint8_t> tmp(a.size());
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            a[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(row[x] >> 24);
        }
    }
    // Each pass goes from `a` to `tmp` along rows and back along columns, so the result is in `a`
    // again for the next pass.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            boxBlurLine(&a[static_cast<size_t>(y) * w], &tmp[static_cast<size_t>(y) * w], w, 1, r);
        }
        for (int x = 0; x < w; ++x) {
            boxBlurLine(&tmp[x], &a[x], h, w, r);
        }
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t c = a[static_cast<size_t>(y) * w + x];
            row[x] = (c << 24) | (c << 16) | (c << 8) | c;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

void Canvas::colourise(const std::function<Rgb(double)>& colourAt) {
    cairo_surface_flush(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    auto channel = [](double c, uint32_t a) {
        // Premultiplied: never above the coverage.
        const double v = std::clamp(c, 0.0, 1.0) * a;
        // Coverage 128 with a channel of 0.5 stores 64.
        return std::min(a, static_cast<uint32_t>(std::lround(v)));
    };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = row[x] >> 24;
            // Empty pixels stay fully transparent, and `colourAt` is not asked about them.
            if (a == 0) {
                continue;
            }
            const Rgb c = colourAt(a / 255.0);
            row[x] = (a << 24) | (channel(c.r, a) << 16) | (channel(c.g, a) << 8) | channel(c.b, a);
        }
    }
    cairo_surface_mark_dirty(surface_);
}

bool Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace imagegen
