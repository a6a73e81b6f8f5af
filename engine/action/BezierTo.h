#pragma once

#include "engine/action/BezierBy.h"

namespace eng {

// Moves the node along a cubic Bezier curve from where it stands to `end`, with
// two control points, all in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const Vec2& control1, const Vec2& control2,
                            const Vec2& end);

    void startWithTarget(Node* target) override;

private:
    BezierTo(float duration, const Vec2& control1, const Vec2& control2, const Vec2& end)
        : BezierBy(duration, Vec2(), Vec2(), Vec2()),
          m_toControl1(control1),
          m_toControl2(control2),
          m_toEnd(end) {}

    Vec2 m_toControl1;
    Vec2 m_toControl2;
    Vec2 m_toEnd;
};

}  // namespace eng
