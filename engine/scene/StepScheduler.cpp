/*
 * Holds the process-wide scheduler pointer, null until setCurrent() is called.
 */
#include "engine/scene/StepScheduler.h"

namespace eng {

StepScheduler* StepScheduler::s_current = nullptr;

}  // namespace eng
