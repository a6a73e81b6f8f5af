#pragma once

#include "engine/core/Vec2.h"

namespace eng {
class RepeatForever;
}  // namespace eng

// The endless loops of the circle widget, each two or four eased halves. Built
// here so the circle reads as what it does, not how the loops are spelt.
class CTilvCircleActions {
public:
    CTilvCircleActions() = delete;

    // Opacity to a, then to b, each over halfTime, sine in-out.
    static eng::RepeatForever* breathe(int opacityA, int opacityB, float halfTime);
    // Scale to `first`, then to `second`, each over halfTime, sine in-out.
    static eng::RepeatForever* beat(float first, float second, float halfTime);
    // The disc's uneven beat: a, b over timeA each, then a, b over timeB each,
    // all times `base`, sine in-out.
    static eng::RepeatForever* discBeat(float base, float scaleA, float scaleB, float timeA,
                                        float timeB);
    // Out to `target` and back to `start`, each over halfTime, sine in-out.
    static eng::RepeatForever* bob(const eng::Vec2& start, const eng::Vec2& target, float halfTime);
};
