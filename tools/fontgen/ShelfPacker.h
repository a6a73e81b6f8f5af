#pragma once

#include <vector>

namespace fontgen {

struct PackedRect {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct PageSize {
    int width = 0;
    int height = 0;
};

// Packs rectangles in rows ("shelves") onto power-of-two pages, leaving
// `padding` empty pixels between neighbours and along the page edges so
// bilinear sampling of one glyph never reads another.
class ShelfPacker {
public:
    ShelfPacker(int maxPageSize, int padding);

    // sizes[i] = {width, height}. Returns false when one rectangle cannot fit
    // on an empty page.
    bool pack(const std::vector<PageSize>& sizes);

    const std::vector<PackedRect>& placements() const { return placements_; }
    const std::vector<PageSize>& pages() const { return pages_; }

private:
    bool packInto(const std::vector<PageSize>& sizes, int pageWidth, int pageHeight,
                  bool allowManyPages);

    int maxPageSize_;
    int padding_;
    std::vector<PackedRect> placements_;
    std::vector<PageSize> pages_;
};

}  // namespace fontgen
