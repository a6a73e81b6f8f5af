#pragma once

#include <cstddef>

#include "engine/core/Mat4.h"
#include "engine/render/Viewport.h"

namespace eng {

// A rectangle of a target in pixels, [x0, x1) by [y0, y1), not yet rounded to whole pixels.
struct PixelBox {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    // Grows to hold `o` too.
    void add(const PixelBox& o);
};

// The box of `count` points (`stride` floats apart) through `mvp` into `viewport`.
PixelBox pixelBox(const Mat4& mvp, const Viewport& viewport, const float* xy, std::size_t count,
                  std::size_t stride);
// Whole pixels touched by `box`, one more all round for rounding and filtering, within `bounds`.
Viewport wholePixels(const PixelBox& box, const Viewport& bounds);

}  // namespace eng
