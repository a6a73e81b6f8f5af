#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Color.h"

namespace eng {

// Changes the node's colour from its value at the start to a target colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), m_end(color) {}

    Color3B m_end;
    Color3B m_start;
};

}  // namespace eng
