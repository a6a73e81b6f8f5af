/*
 * Checks the draw state first, then every corner's alpha, and gives up at the first mismatch.
 */
#include "engine/render/OpaqueFill.h"

#include "engine/render/GLProgram.h"

namespace eng {

bool isOpaqueFill(const Texture2D* texture, int textureCount, const GLProgram* program,
                  const BlendFunc& blend, const Quad* quads, std::size_t count) {
    if (texture != nullptr || textureCount > 1 || program != GLProgram::positionTextureColor() ||
        (blend != BlendFunc::normal() && blend != BlendFunc::premultiplied() &&
         blend != BlendFunc::opaque())) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        for (const Vertex* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr}) {
            // Colours are interpolated between corners, so 255 at all four keeps the whole quad
            // opaque; a single 254 rejects the batch.
            if (v->color.a != 255) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace eng
