#pragma once

#include <functional>
#include <optional>

#include "game/harness/ShotPlan.h"

// Learns a headless run's shot plan from a copy of the run played ahead of it: `lookAhead` runs
// in a child forked from this process, which must hold no thread, GL context or open file yet so
// that the copy starts as this run does. The child's output is discarded (whatever else it could
// write, `lookAhead` keeps away); its plan comes back through a pipe. Null when the child could not
// run or gave no whole plan.
class ShotLookAhead {
public:
    static std::optional<ShotPlan> run(const std::function<ShotPlan()>& lookAhead);
};
