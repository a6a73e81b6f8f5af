#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace eng {

// Single-touch listener. The first listener (in priority order) whose
// onTouchBegan answers true claims the touch and alone hears how it ends.
class TouchListener : public EventListener {
public:
    // Autoreleased; the dispatcher keeps its own reference while registered.
    static TouchListener* create();

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

private:
    TouchListener() = default;
};

}  // namespace eng
