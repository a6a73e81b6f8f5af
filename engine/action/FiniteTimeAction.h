#pragma once

#include "engine/action/Action.h"

namespace eng {

// An action with a known duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration < 0.0f ? 0.0f : duration) {}

    float m_duration;
};

}  // namespace eng
