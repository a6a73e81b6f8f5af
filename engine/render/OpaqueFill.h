#pragma once

#include <cstddef>

#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"

namespace eng {

class GLProgram;
class Texture2D;

// Whether `count` quads drawn so replace what is under them whole: untextured, with opaque vertex
// colours, and a blend that then keeps nothing of the target. They come out the same without
// blending, and a software rasteriser then need not read the target.
bool isOpaqueFill(const Texture2D* texture, int textureCount, const GLProgram* program,
                  const BlendFunc& blend, const Quad* quads, std::size_t count);

}  // namespace eng
