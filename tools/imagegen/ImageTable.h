#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace imagegen {

// One generated image: its file name, the search-path folder it lives in,
// its content size in design points and the function that draws it.
struct ImageEntry {
    std::string name;
    std::string folder;
    double width;
    double height;
    std::function<void(Canvas&)> draw;
};

const std::vector<ImageEntry>& imageTable();

}  // namespace imagegen
