#pragma once

#include <string>

// Mesa's software rasteriser draws a 64-pixel tile on a faster path of its own when every draw in
// it is an upright rectangle, and that path interpolates colours a step differently. Which tiles
// take it depends on what else is drawn there, so a frame drawn in part can differ from the same
// frame drawn whole by a step or two in places. Tests of the renderer's own bookkeeping, which
// must be exact, hold the rasteriser to its general path with this environment setting.
inline constexpr const char* kGeneralRasterPathName = "LP_PERF";
inline constexpr const char* kGeneralRasterPathValue = "no_rast_linear";

// The setting as the front of a shell command.
inline std::string generalRasterPath() {
    return std::string(kGeneralRasterPathName) + "=" + kGeneralRasterPathValue;
}
