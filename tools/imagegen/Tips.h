#pragma once

#include "Canvas.h"

namespace imagegen {

// The twelve game-over tip pictures, one per tip number 1..12.
void drawTip(Canvas& c, int number);

}  // namespace imagegen
