/*
 * Blends the node's colour channel by channel, from the value read at the start to the end colour,
 * working from the stored start so that rounding does not build up.
 */
#include "engine/action/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

namespace {
uint8_t mix(uint8_t from, uint8_t to, float t) {
    // Rounds to the nearest step instead of cutting off: from 10 to 15 at 0.5 is 12.5, stored as
    // 13.
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}
}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo(duration, color);
    action->autorelease();
    return action;
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, Color3B(r, g, b));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t) {
    if (m_target) {
        m_target->setColor(Color3B(mix(m_start.r, m_end.r, t), mix(m_start.g, m_end.g, t),
                                   mix(m_start.b, m_end.b, t)));
    }
}

}  // namespace eng
