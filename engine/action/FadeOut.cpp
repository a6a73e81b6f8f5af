/*
 * Creates the fade; a node that starts at 128 passes 64 midway.
 */
#include "engine/action/FadeOut.h"

namespace eng {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

}  // namespace eng
