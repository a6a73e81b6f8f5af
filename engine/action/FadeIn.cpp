/*
 * Creates the fade; FadeTo does the work from the opacity found at start.
 */
#include "engine/action/FadeIn.h"

namespace eng {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

}  // namespace eng
