#pragma once

#include "engine/core/Color.h"

namespace eng {

// One vertex as the quad and strip programs read it: position in points, colour, texture
// coordinate.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    Color4B color;
    float u = 0.0f;
    float v = 0.0f;
};

}  // namespace eng
