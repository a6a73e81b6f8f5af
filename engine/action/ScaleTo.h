#pragma once

#include "engine/action/ActionInterval.h"

namespace eng {

// Scales the node to the given factors. It sets the two axes (setScaleX and
// setScaleY), never the uniform setScale, so a node that remembers the scale its
// owner gave it through setScale keeps that memory while animating.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), m_endX(scaleX), m_endY(scaleY) {}

    float m_endX;
    float m_endY;
    float m_startX = 1.0f;
    float m_startY = 1.0f;
};

}  // namespace eng
