/*
 * Applies full progress at once and ignores the frame's length.
 */
#include "engine/action/ActionInstant.h"

namespace eng {

void ActionInstant::step(float) {
    update(1.0f);
}

}  // namespace eng
