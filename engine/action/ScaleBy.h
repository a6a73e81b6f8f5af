#pragma once

#include "engine/action/ScaleTo.h"

namespace eng {

// Multiplies the node's scale by the given factors over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 1.0f, 1.0f), m_factorX(factorX), m_factorY(factorY) {}

    float m_factorX;
    float m_factorY;
};

}  // namespace eng
