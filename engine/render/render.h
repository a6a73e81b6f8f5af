#pragma once

// Drawing.
#include "engine/render/BlendFunc.h"  // blend factors and the normal/premultiplied/additive sets
#include "engine/render/CustomCommand.h"   // a call-back run in queue order with its transform
#include "engine/render/DisplayMetrics.h"  // the screen: visible rect, sizes, content scale factor
#include "engine/render/DrawState.h"       // what one draw call needs besides its vertices
#include "engine/render/GLES2Backend.h"    // the backend that draws through GLES 2 / WebGL 1
#include "engine/render/GLProgram.h"       // the built-in shader programs (GLSL ES 1.00)
#include "engine/render/NullBackend.h"     // the backend that records what would be drawn
#include "engine/render/Quad.h"            // four vertices of a textured coloured rectangle
#include "engine/render/QuadCommand.h"     // N quads of one texture, blend and program
#include "engine/render/RenderBackend.h"   // what the renderer asks of a graphics API
#include "engine/render/Renderer.h"        // the frame's command queue, batching, passes, counts
#include "engine/render/Texture2D.h"       // an RGBA image or a render target, uploaded lazily
#include "engine/render/Vertex.h"          // position, colour, texture coordinate
#include "engine/render/VertexColor.h"     // displayed colour and opacity to a vertex colour
#include "engine/render/Viewport.h"        // a pixel rectangle of a framebuffer
