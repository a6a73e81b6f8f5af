#pragma once

#include <cstddef>

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Viewport.h"

namespace eng {

class GLProgram;
class Texture2D;

// Everything a backend needs besides the vertices to issue one draw call.
struct DrawState {
    // Textures one batch of the textured coloured quad program may sample from: every quad names
    // its own by a slot. Eight is the least number of fragment texture units GLES 2 and WebGL 1
    // promise; a menu of circles, captions, stars and locks spans six or seven textures.
    static constexpr int kMaxTextures = 8;

    const GLProgram* program = nullptr;
    Texture2D* texture = nullptr;                    // slot 0; null: plain white
    Texture2D* moreTextures[kMaxTextures - 1] = {};  // slots 1..textureCount-1
    int textureCount = 1;
    BlendFunc blend;
    Color4F color;  // the "u_color" of the uniform-colour programs
    Mat4 mvp;       // projection of the current target times the model transform
    // When given, draws only within these disjoint rectangles of the bound target.
    const Viewport* clips = nullptr;
    std::size_t clipCount = 0;
    // When given for a slot, its quads change pixels only within these disjoint rectangles: a
    // draw of that slot's quads alone may keep to them instead.
    const Viewport* slotClips[kMaxTextures] = {};
    std::size_t slotClipCounts[kMaxTextures] = {};
};

}  // namespace eng
