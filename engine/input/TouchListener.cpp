/*
 * Heap-allocates touch listeners and autoreleases them before the caller gets one.
 */
#include "engine/input/TouchListener.h"

namespace eng {

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

}  // namespace eng
