#pragma once

#include "engine/action/MoveBy.h"

namespace eng {

// Moves the node in a straight line to a position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;

private:
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), m_end(position) {}

    Vec2 m_end;
};

}  // namespace eng
