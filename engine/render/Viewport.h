#pragma once

namespace eng {

// A rectangle of a framebuffer in pixels, origin at the lower left as GL counts.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const Viewport& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

}  // namespace eng
