#pragma once

#include <string>

namespace eng {

// Which asset resolution directory a screen gets, and the content scale factor that goes with it.
struct ResolutionChoice {
    std::string directory;
    float contentScaleFactor = 1.0f;

    // Screens 640 pixels high or more take "hd" at factor 2.0, smaller ones "sd" at 1.0; the
    // width plays no part.
    static ResolutionChoice forFrameHeight(float pixels);
};

}  // namespace eng
