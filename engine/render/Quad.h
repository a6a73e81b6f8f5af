#pragma once

#include "engine/render/Vertex.h"

namespace eng {

// Four corners of a textured coloured rectangle, drawn as two triangles (bl br tl, tl br tr).
struct Quad {
    Vertex bl;
    Vertex br;
    Vertex tl;
    Vertex tr;
};

}  // namespace eng
