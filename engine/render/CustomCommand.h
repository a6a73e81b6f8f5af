#pragma once

#include <functional>

#include "engine/core/Mat4.h"

namespace eng {

class Renderer;

// A call-back run in queue order, handed the renderer (to draw through it) and the transform the
// command was queued with. Quads queued before it are drawn before it runs.
struct CustomCommand {
    std::function<void(Renderer& renderer, const Mat4& transform)> func;
    Mat4 transform;
};

}  // namespace eng
