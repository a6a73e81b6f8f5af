/*
 * Only creation is needed here, as ActionInterval counts the time.
 */
#include "engine/action/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

}  // namespace eng
