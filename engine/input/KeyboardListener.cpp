/*
 * Makes keyboard listeners on the heap, already handed to autorelease.
 */
#include "engine/input/KeyboardListener.h"

namespace eng {

KeyboardListener* KeyboardListener::create() {
    auto* listener = new KeyboardListener();
    listener->autorelease();
    return listener;
}

}  // namespace eng
