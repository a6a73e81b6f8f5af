#include "tools/fontgen/ShelfPacker.h"

#include <algorithm>
#include <numeric>

namespace fontgen {

namespace {

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

}  // namespace

ShelfPacker::ShelfPacker(int maxPageSize, int padding)
    : maxPageSize_(maxPageSize), padding_(padding) {}

bool ShelfPacker::pack(const std::vector<PageSize>& sizes) {
    // Try ever wider single square pages first; only at the largest size may
    // the glyphs spill onto further pages.
    for (int side = 64; side < maxPageSize_; side <<= 1) {
        if (packInto(sizes, side, side, false)) {
            return true;
        }
    }
    return packInto(sizes, maxPageSize_, maxPageSize_, true);
}

bool ShelfPacker::packInto(const std::vector<PageSize>& sizes, int pageWidth, int pageHeight,
                           bool allowManyPages) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first keeps shelves tight.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });

    placements_.assign(sizes.size(), PackedRect{});
    pages_.clear();
    int page = 0;
    int x = padding_;
    int y = padding_;
    int shelfHeight = 0;
    int usedHeight = 0;
    for (size_t i : order) {
        const int w = sizes[i].width;
        const int h = sizes[i].height;
        if (w == 0 || h == 0) {
            placements_[i] = PackedRect{0, 0, 0};  // blank glyphs (spaces) take no room
            continue;
        }
        if (w + 2 * padding_ > pageWidth || h + 2 * padding_ > pageHeight) {
            return false;
        }
        if (x + w + padding_ > pageWidth) {
            x = padding_;
            y += shelfHeight + padding_;
            shelfHeight = 0;
        }
        if (y + h + padding_ > pageHeight) {
            if (!allowManyPages) {
                return false;
            }
            pages_.push_back(PageSize{pageWidth, pageHeight});
            ++page;
            x = padding_;
            y = padding_;
            shelfHeight = 0;
            usedHeight = 0;
        }
        placements_[i] = PackedRect{page, x, y};
        x += w + padding_;
        shelfHeight = std::max(shelfHeight, h);
        usedHeight = std::max(usedHeight, y + h + padding_);
    }
    // A lone page shrinks to the power of two that holds what it uses; pages of
    // a font with several stay alike, since the font has one page size.
    const int lastHeight = pages_.empty() ? std::max(1, nextPowerOfTwo(usedHeight)) : pageHeight;
    pages_.push_back(PageSize{pageWidth, lastHeight});
    return true;
}

}  // namespace fontgen
