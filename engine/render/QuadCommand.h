#pragma once

#include <cstddef>

#include "engine/core/Mat4.h"
#include "engine/render/BlendFunc.h"

namespace eng {

class GLProgram;
class Texture2D;
struct Quad;

// N quads in node coordinates sharing one texture, blend function and program. The renderer copies
// and transforms the quads when the command is added, so the array may change right after.
struct QuadCommand {
    const Quad* quads = nullptr;
    std::size_t quadCount = 0;
    Texture2D* texture = nullptr;  // null: plain white (vertex colours only)
    BlendFunc blend = BlendFunc::normal();
    const GLProgram* program = nullptr;  // null: the textured coloured quad program
    Mat4 transform;                      // node to world (or to the open render target)
};

}  // namespace eng
