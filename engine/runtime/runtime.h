#pragma once

// The top of the engine: what runs frames.
#include "engine/runtime/Application.h"  // the application's launch and lifecycle calls
#include "engine/runtime/Director.h"     // the running scene and one frame
#include "engine/runtime/Scheduler.h"    // per-frame and interval steps, the global time scale
