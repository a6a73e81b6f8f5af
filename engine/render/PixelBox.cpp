/*
 * Maps points to fractional target pixels in pixelBox, then rounds the result outwards to a
 * clipped integer rectangle in wholePixels. Boxes can be merged in between with add.
 */
#include "engine/render/PixelBox.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Points far off (a node scaled up without bound) or not numbers must not reach an int
// conversion, which is undefined for them; within these limits any target is covered.
constexpr double kFar = 1e9;
}  // namespace

void PixelBox::add(const PixelBox& o) {
    if (o.empty()) {
        return;
    }
    // Replaced rather than merged: a default box sits at 0,0 and would stretch the result to the
    // origin.
    if (empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

PixelBox pixelBox(const Mat4& mvp, const Viewport& viewport, const float* xy, std::size_t count,
                  std::size_t stride) {
    // Starts inside out so the first point sets all four sides; with no points the box stays
    // empty.
    PixelBox box{1e30, 1e30, -1e30, -1e30};
    for (std::size_t i = 0; i < count; ++i) {
        const float x = xy[i * stride];
        const float y = xy[i * stride + 1];
        const double nx = static_cast<double>(mvp.m[0]) * x + mvp.m[4] * y + mvp.m[12];
        const double ny = static_cast<double>(mvp.m[1]) * x + mvp.m[5] * y + mvp.m[13];
        // Maps -1..1 onto the viewport: nx = 0 in one 800 wide at x = 0 lands on pixel 400.
        const double px = viewport.x + (nx + 1.0) * 0.5 * viewport.width;
        const double py = viewport.y + (ny + 1.0) * 0.5 * viewport.height;
        box.x0 = std::min(box.x0, px);
        box.y0 = std::min(box.y0, py);
        box.x1 = std::max(box.x1, px);
        box.y1 = std::max(box.y1, py);
    }
    return box;
}

Viewport wholePixels(const PixelBox& box, const Viewport& bounds) {
    if (box.empty()) {
        return {};
    }
    // Sides running from 10.3 to 20.2 become 9 and 22, before the cut to `bounds`.
    const auto low = [](double v) { return static_cast<int>(std::max(-kFar, std::floor(v))) - 1; };
    const auto high = [](double v) { return static_cast<int>(std::min(kFar, std::ceil(v))) + 1; };
    const int x0 = std::max(bounds.x, low(box.x0));
    const int y0 = std::max(bounds.y, low(box.y0));
    const int x1 = std::min(bounds.x + bounds.width, high(box.x1));
    const int y1 = std::min(bounds.y + bounds.height, high(box.y1));
    // A box wholly outside `bounds` ends up with crossed sides and yields an empty viewport.
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
