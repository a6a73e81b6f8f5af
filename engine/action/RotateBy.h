#pragma once

#include "engine/action/ActionInterval.h"

namespace eng {

// Turns the node by an angle in degrees (positive is clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float deltaDegrees)
        : ActionInterval(duration), m_delta(deltaDegrees) {}

    float m_delta;
    float m_start = 0.0f;
};

}  // namespace eng
