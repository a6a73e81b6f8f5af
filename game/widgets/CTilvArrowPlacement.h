#pragma once

#include "engine/core/Vec2.h"
#include "game/widgets/kArrowDirection.h"

// Where a circle's pointing arrow sits for one direction, how it is turned so
// that it faces the circle, and the point it bobs out to. The unrotated arrow
// image points up, so the arrow below the circle needs no turn.
class CTilvArrowPlacement {
public:
    static CTilvArrowPlacement forDirection(int direction);

    eng::Vec2 position;   // in the circle's space
    float rotation = 0;   // degrees, clockwise positive
    eng::Vec2 bobTarget;  // the far end of the bob, in the circle's space
};
