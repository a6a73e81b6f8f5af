#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace eng {

// Moves the node by a fixed offset from where it stood when the action started.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}

    Vec2 m_delta;
    Vec2 m_start;
};

}  // namespace eng
