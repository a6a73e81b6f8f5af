#pragma once

#include "engine/action/ActionInterval.h"

namespace eng {

// Waits for its duration and changes nothing; a gap inside a Sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace eng
