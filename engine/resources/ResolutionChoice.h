#pragma once

#include <string>

namespace eng {

// Which asset resolution directory a screen gets, and the content scale factor that goes with it.
// The application makes the choice by its own rule; FileUtils and the director take it.
struct ResolutionChoice {
    std::string directory;
    float contentScaleFactor = 1.0f;
};

}  // namespace eng
