#pragma once

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/render/BlendFunc.h"

namespace eng {

class GLProgram;
class Texture2D;

// Everything a backend needs besides the vertices to issue one draw call.
struct DrawState {
    const GLProgram* program = nullptr;
    Texture2D* texture = nullptr;  // null: plain white
    BlendFunc blend;
    Color4F color;  // the "u_color" of the uniform-colour programs
    Mat4 mvp;       // projection of the current target times the model transform
};

}  // namespace eng
