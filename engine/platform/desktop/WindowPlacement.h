#pragma once

#include <optional>
#include <string>

namespace eng {

// Where the desktop window was and how big, kept between runs in a small JSON file of its own.
// Position and size are the windowed ones (in screen units), also while full screen.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // Null when the file is missing, unreadable or holds no usable size.
    static std::optional<WindowPlacement> load(const std::string& path);
    // Written through a temporary file, so a crash leaves the old file or the new one.
    bool save(const std::string& path) const;
};

}  // namespace eng
