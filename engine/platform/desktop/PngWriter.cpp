/*
 * Turns RGBA pixels in memory into PNG files with stb_image_write. writeBottomUp reverses the row
 * order into a buffer of its own and passes that to write, which does the encoding.
 */
#include "engine/platform/desktop/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

bool PngWriter::write(const std::string& path, const uint8_t* rgba, int width, int height) {
    if (rgba == nullptr || width <= 0 || height <= 0 ||
        stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) == 0) {
        log("PngWriter: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

bool PngWriter::writeBottomUp(const std::string& path, const uint8_t* rgba, int width, int height) {
    // Checked before write does so again, because the buffer size comes from these numbers and a
    // negative one would turn into a huge size_t.
    if (rgba == nullptr || width <= 0 || height <= 0) {
        log("PngWriter: cannot write \"%s\": no pixels", path.c_str());
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> flipped(stride * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        // With height 3, row 0 copies source row 2, row 1 copies row 1 and row 2 copies row 0.
        const uint8_t* from = rgba + static_cast<std::size_t>(height - 1 - row) * stride;
        std::copy(from, from + stride, flipped.begin() + static_cast<std::ptrdiff_t>(row * stride));
    }
    return write(path, flipped.data(), width, height);
}

}  // namespace eng
