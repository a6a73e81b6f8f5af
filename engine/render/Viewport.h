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
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    // The part of it within (0, 0) to (`w`, `h`); empty when none.
    constexpr Viewport within(int w, int h) const {
        const int x0 = x > 0 ? x : 0;
        const int y0 = y > 0 ? y : 0;
        const int x1 = x + width < w ? x + width : w;
        const int y1 = y + height < h ? y + height : h;
        return x1 > x0 && y1 > y0 ? Viewport{x0, y0, x1 - x0, y1 - y0} : Viewport{};
    }
    // The part it shares with `o`; empty when none.
    constexpr Viewport meet(const Viewport& o) const {
        const int x0 = x > o.x ? x : o.x;
        const int y0 = y > o.y ? y : o.y;
        const int x1 = x + width < o.x + o.width ? x + width : o.x + o.width;
        const int y1 = y + height < o.y + o.height ? y + height : o.y + o.height;
        return x1 > x0 && y1 > y0 ? Viewport{x0, y0, x1 - x0, y1 - y0} : Viewport{};
    }
};

}  // namespace eng
