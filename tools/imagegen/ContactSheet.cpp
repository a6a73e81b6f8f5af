/*
 * Renders the matching table images, lays them out in rows and paints every one in four
 * side-by-side panels on a single PNG. It runs in three steps: draw each image to its own canvas,
 * compute the cell positions and the sheet size, then paint. The canvases stay alive through all
 * three, since layout reads their pixel sizes and painting uses their surfaces. `cells` and
 * `images` share their index.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "ImageTable.h"

namespace imagegen {

namespace {

struct Tint {
    double r, g, b;
};

// As drawn, the background-icon blue, the timer warning pink, the star yellow.
const Tint kTints[] = {
    {1, 1, 1}, {32 / 255.0, 32 / 255.0, 1}, {1, 20 / 255.0, 147 / 255.0}, {1, 1, 64 / 255.0}};

constexpr int kMinSheetWidth = 1400;
constexpr int kPad = 10;

}  // namespace

bool writeContactSheet(const std::string& path, double pixelsPerPoint, const std::string& filter) {
    const auto& table = imageTable();
    std::vector<std::unique_ptr<Canvas>> images;
    for (const auto& entry : table) {
        // An empty filter is found in every name and so selects the whole table.
        if (entry.name.find(filter) == std::string::npos) {
            continue;
        }
        images.push_back(std::make_unique<Canvas>(entry.width, entry.height, pixelsPerPoint));
        entry.draw(*images.back());
        cairo_surface_flush(images.back()->surface());
    }
    // Flow layout, measured first.
    struct Cell {
        int x, y;
    };
    std::vector<Cell> cells;
    int sheetWidth = kMinSheetWidth;
    for (const auto& img : images) {
        const int w = cairo_image_surface_get_width(img->surface());
        // Widens the sheet until the widest image fits on a row of its own: 400 pixels need 4 *
        // 410 + 20 = 1660.
        sheetWidth =
            std::max(sheetWidth, static_cast<int>(std::size(kTints)) * (w + kPad) + 2 * kPad);
    }
    int x = kPad, y = kPad, rowHeight = 0;
    const int tintCount = static_cast<int>(std::size(kTints));
    for (const auto& img : images) {
        const int w = cairo_image_surface_get_width(img->surface());
        const int h = cairo_image_surface_get_height(img->surface());
        const int cellW = tintCount * (w + kPad);
        // Images 64 pixels wide have cells of 296 and advance by 316, so four fit in 1400 and the
        // fifth wraps. The `x > kPad` test keeps the first cell of a row from wrapping and leaving
        // an empty row.
        if (x + cellW > sheetWidth && x > kPad) {
            x = kPad;
            y += rowHeight + 2 * kPad;
            rowHeight = 0;
        }
        cells.push_back({x, y});
        x += cellW + 2 * kPad;
        rowHeight = std::max(rowHeight, h);
    }
    // With no matching image this is still 20 pixels, so a blank sheet is written.
    const int sheetHeight = y + rowHeight + kPad;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.06, 0.06, 0.1);
    cairo_paint(cr);
    for (size_t i = 0; i < images.size(); ++i) {
        cairo_surface_t* s = images[i]->surface();
        const int w = cairo_image_surface_get_width(s);
        const int h = cairo_image_surface_get_height(s);
        for (int t = 0; t < tintCount; ++t) {
            const int cx = cells[i].x + t * (w + kPad);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
            // The lighter backdrop shows the bounds of the image, including its transparent
            // margin.
            cairo_rectangle(cr, cx, cells[i].y, w, h);
            cairo_fill(cr);
            // Additive, as the game draws its lights: the first panel shows
            // the image's own colours, the others tint its coverage.
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
            if (t == 0) {
                cairo_set_source_surface(cr, s, cx, cells[i].y);
                cairo_paint(cr);
            } else {
                cairo_set_source_rgb(cr, kTints[t].r, kTints[t].g, kTints[t].b);
                cairo_mask_surface(cr, s, cx, cells[i].y);
            }
            // Back to the default operator, or the next backdrop would be added to the sheet
            // instead of replacing it.
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace imagegen
