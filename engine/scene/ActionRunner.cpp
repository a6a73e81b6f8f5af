/*
 * Holds the shared runner pointer, null until setCurrent() stores one.
 */
#include "engine/scene/ActionRunner.h"

namespace eng {

ActionRunner* ActionRunner::s_current = nullptr;

}  // namespace eng
