#pragma once

#include "engine/action/RotateBy.h"

namespace eng {

// Turns the node to an angle in degrees, the short way round.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;

private:
    RotateTo(float duration, float degrees) : RotateBy(duration, 0.0f), m_end(degrees) {}

    float m_end;
};

}  // namespace eng
