/*
 * Keeps one byte per grid cell, set by add and turned back into pixel rectangles by rectangles.
 * reset must come first, since it sizes the grid for the target. Marks only accumulate until the
 * next reset, and a cell counts as painted whole even if one pixel of it was touched.
 */
#include "engine/render/PaintedCells.h"

#include <algorithm>

namespace eng {

void PaintedCells::reset(int width, int height, int cellPixels) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_cell = std::max(1, cellPixels);
    // Rounded up so a partial cell at the edge counts: 130 pixels in cells of 64 give 3 columns,
    // the last 2 pixels wide.
    m_columns = (m_width + m_cell - 1) / m_cell;
    m_rows = (m_height + m_cell - 1) / m_cell;
    m_marked.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0);
    m_markedCount = 0;
}

void PaintedCells::add(const Viewport& area) {
    const Viewport cut = area.within(m_width, m_height);
    if (cut.empty()) {
        return;
    }
    const int x0 = cut.x;
    const int y0 = cut.y;
    const int x1 = cut.x + cut.width;
    const int y1 = cut.y + cut.height;
    // The far edge is exclusive, hence the -1: an area from 0 to 64 marks only cell 0, and one
    // reaching the target's edge stays inside the array.
    for (int row = y0 / m_cell; row <= (y1 - 1) / m_cell; ++row) {
        uint8_t* cells = &m_marked[static_cast<std::size_t>(row) * m_columns];
        for (int column = x0 / m_cell; column <= (x1 - 1) / m_cell; ++column) {
            // Counted only on the first marking, so overlapping areas don't upset the comparison
            // in isFull.
            m_markedCount += cells[column] == 0 ? 1 : 0;
            cells[column] = 1;
        }
    }
}

std::vector<Viewport> PaintedCells::rectangles(const Viewport& within) const {
    std::vector<Viewport> out;
    // Runs of the row above that may still grow downwards (indices into `out`).
    std::vector<std::size_t> open;
    std::vector<std::size_t> nowOpen;
    for (int row = 0; row < m_rows; ++row) {
        nowOpen.clear();
        const uint8_t* cells = &m_marked[static_cast<std::size_t>(row) * m_columns];
        for (int column = 0; column < m_columns;) {
            if (!cells[column]) {
                ++column;
                continue;
            }
            int end = column;
            while (end < m_columns && cells[end]) {
                ++end;
            }
            const int x = column * m_cell;
            const int y = row * m_cell;
            // The last column may stick out past the target, so its width is trimmed to the real
            // edge.
            const int width = std::min(m_width, end * m_cell) - x;
            const int height = std::min(m_height, y + m_cell) - y;
            // Only a run with the same start and width extends a rectangle; any other shape begins
            // a new one, which keeps them disjoint.
            const auto same = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                return out[i].x == x && out[i].width == width;
            });
            if (same != open.end()) {
                out[*same].height += height;
                nowOpen.push_back(*same);
            } else {
                nowOpen.push_back(out.size());
                out.push_back({x, y, width, height});
            }
            column = end;
        }
        // Runs this row did not repeat are closed here, so a rectangle never continues across a
        // gap.
        open.swap(nowOpen);
    }
    // Cut to `within`, dropping what falls outside it.
    std::vector<Viewport> cut;
    for (const Viewport& r : out) {
        const int x0 = std::max(r.x, within.x);
        const int y0 = std::max(r.y, within.y);
        const int x1 = std::min(r.x + r.width, within.x + within.width);
        const int y1 = std::min(r.y + r.height, within.y + within.height);
        if (x1 > x0 && y1 > y0) {
            cut.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    }
    return cut;
}

}  // namespace eng
