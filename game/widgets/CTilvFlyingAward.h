#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

// A number with its icon that flies from a place on the field to its display: the points a
// shattered enemy earns, the seconds a missed one costs. It rises from above the place, waits,
// flies and shrinks into the display, then removes itself.
class CTilvFlyingAward {
public:
    struct Style {
        eng::Color3B color;  // of the number and the icon
        float scale;         // of both at the start
        float offsetY;       // points above the place where it appears
        float wait;          // s before it flies
        float moveTime;      // s of the flight
        float endScale;      // on arrival
    };

    // Flies `text` with the icon image left of it from `from` to `to` (running scene space);
    // `landed`, when given, runs on arrival. Returns the icon's drawn width, or -1 when nothing
    // flies (no running scene or no label).
    static float fly(const std::string& text, const char* iconImage, const Style& style,
                     const eng::Vec2& from, const eng::Vec2& to,
                     std::function<void()> landed = nullptr);
};
