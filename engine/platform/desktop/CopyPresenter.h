#pragma once

#include <vector>

#include "engine/render/Viewport.h"

struct SDL_Window;

namespace eng {

// Shows a window's frame by copying rectangles of its back buffer to the screen, which leaves
// the back buffer as it was drawn. A software rasteriser presents by copying anyway; copying only
// what changed costs less, and the kept back buffer lets the next frame redraw only what changes.
// Available with a software GL renderer on an X11 window whose GLX offers a copy of part of the
// back buffer (GLX_MESA_copy_sub_buffer); hardware renderers keep their synchronised swap.
class CopyPresenter {
public:
    // Ready for `window`, whose GL context is current; false when it is not available there.
    bool open(SDL_Window* window);
    bool isOpen() const { return m_copy != nullptr; }

    // Shows `rects` (window pixels, from the lower left) of the back buffer; none: all of a
    // window of `width` x `height` pixels. False, with nothing shown, when the window on the
    // screen is not of that size (being given another): a swap shows the frame instead.
    bool present(const std::vector<Viewport>* rects, int width, int height) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);

    CopySubBuffer m_copy = nullptr;
    void* m_display = nullptr;
    unsigned long m_drawable = 0;
};

}  // namespace eng
