#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace eng {

// Changes the node's opacity (0..255) from its value at the start to a target.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}

    uint8_t m_end;
    uint8_t m_start = 255;
};

}  // namespace eng
