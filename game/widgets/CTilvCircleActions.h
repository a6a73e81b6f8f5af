#pragma once

#include "engine/core/Vec2.h"

namespace eng {
class ActionInterval;
class RepeatForever;
class Sequence;
}  // namespace eng

// The action chains of the circle widget: endless loops of two or four eased
// halves, and one-shot effects that remove their sprite. Built here so the
// circle reads as what it does, not how the chains are spelt.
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
    // Both at once (each sine in-out when `eased`), then the node removes itself.
    static eng::Sequence* bothThenRemove(eng::ActionInterval* a, eng::ActionInterval* b,
                                         bool eased);
};
