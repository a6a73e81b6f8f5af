#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Viewport.h"

namespace eng {

// Which squares of a render target's pixels may hold anything but transparent black. Its
// bounding box alone is large when the target is painted in a few far-apart places (lasers
// across the screen); drawn only over its painted cells, the target costs a software rasteriser
// a fraction of the fill.
class PaintedCells {
public:
    // Side of a cell in pixels: small enough to follow a thin stroke, large enough that a target
    // splits into few rectangles (each one more draw for the rasteriser to set up: 32-pixel cells
    // drew a bot game no faster and headless GL frames 14 % slower).
    static constexpr int kCellPixels = 64;

    // Nothing painted, in a target of this size, in cells of `cellPixels` a side.
    void reset(int width, int height, int cellPixels = kCellPixels);
    // Marks the cells that `area` (pixels) touches.
    void add(const Viewport& area);
    // The painted cells within `within`, as disjoint rectangles of pixels: each row of cells in
    // runs, a run carried on down while the rows below repeat it.
    std::vector<Viewport> rectangles(const Viewport& within) const;
    // Every cell is marked.
    bool isFull() const { return m_markedCount == m_marked.size(); }

private:
    int m_width = 0;
    int m_height = 0;
    int m_cell = kCellPixels;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<uint8_t> m_marked;  // row by row, bottom row first
    std::size_t m_markedCount = 0;
};

}  // namespace eng
