#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Writes RGBA pixels as PNG files.
class PngWriter {
public:
    // Rows first-to-last are the image top-to-bottom. False (logged) when the file cannot be
    // written.
    static bool write(const std::string& path, const uint8_t* rgba, int width, int height);
    // Rows as GL reads them, bottom row first: flipped on the way out.
    static bool writeBottomUp(const std::string& path, const uint8_t* rgba, int width, int height);
};

}  // namespace eng
