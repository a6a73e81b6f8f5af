#pragma once

// Engine basics shared by every module.
#include "engine/core/AutoreleasePool.h"  // drops create()d objects nobody kept, each frame
#include "engine/core/Color.h"            // Color3B, Color4B (8-bit channels), Color4F
#include "engine/core/Log.h"              // one formatted debug line to stderr
#include "engine/core/Mat4.h"             // 4x4 column-major matrix
#include "engine/core/PortableMath.h"     // sin, cos, pow alike on every target
#include "engine/core/Rand48.h"           // the 48-bit LCG every target draws alike
#include "engine/core/Rect.h"             // axis-aligned rectangle, edges inside
#include "engine/core/Ref.h"              // intrusive reference count
#include "engine/core/RefPtr.h"           // a counted reference held outside the tree
#include "engine/core/Size.h"             // width and height
#include "engine/core/Utf8.h"             // code points of UTF-8 text, bad bytes skipped
#include "engine/core/Vec2.h"             // 2D point or vector, y up
