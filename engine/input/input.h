#pragma once

// Touches and keys.
#include "engine/input/EventDispatcher.h"  // delivers a touch to one claiming listener, keys to all
#include "engine/input/EventListener.h"    // the base of the listeners
#include "engine/input/KeyCode.h"          // key codes (Back = 6)
#include "engine/input/KeyboardListener.h"  // key call-backs
#include "engine/input/Touch.h"             // one touch in design points
#include "engine/input/TouchListener.h"     // single-touch call-backs
