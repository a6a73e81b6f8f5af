#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace eng {

// Hears every key press and release; keys are not claimed, so all enabled
// keyboard listeners hear each key, in priority order.
class KeyboardListener : public EventListener {
public:
    // Autoreleased; the dispatcher keeps its own reference while registered.
    static KeyboardListener* create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    KeyboardListener() = default;
};

}  // namespace eng
