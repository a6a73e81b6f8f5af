#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace eng {

// Moves the node along a cubic Bezier curve whose two control points and end
// point are offsets from where the node stood when the action started.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const Vec2& control1, const Vec2& control2,
                            const Vec2& end);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy(float duration, const Vec2& control1, const Vec2& control2, const Vec2& end)
        : ActionInterval(duration), m_control1(control1), m_control2(control2), m_end(end) {}

    // Offsets from m_start.
    Vec2 m_control1;
    Vec2 m_control2;
    Vec2 m_end;
    Vec2 m_start;
};

}  // namespace eng
