/*
 * Chooses the asset directory and content scale from the frame height: 640 pixels gives hd at 2,
 * 639 gives sd at 1.
 */
#include "engine/resources/ResolutionChoice.h"

namespace eng {

namespace {
constexpr float kHdMinimumFrameHeight = 640.0f;
constexpr float kHdContentScaleFactor = 2.0f;
}  // namespace

ResolutionChoice ResolutionChoice::forFrameHeight(float pixels) {
    if (pixels >= kHdMinimumFrameHeight) {
        return {"hd", kHdContentScaleFactor};
    }
    return {"sd", 1.0f};
}

}  // namespace eng
