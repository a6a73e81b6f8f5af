/*
 * Drives an inner action with progress reshaped by ease(). Progress at or beyond either end
 * bypasses the curve, so the inner action gets exactly 0 or 1.
 */
#include "engine/action/ActionEase.h"

namespace eng {

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (m_inner->isRunning()) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (t <= 0.0f) {
        m_inner->update(0.0f);
    } else if (t >= 1.0f) {
        m_inner->update(1.0f);
    } else {
        m_inner->update(ease(t));
    }
}

}  // namespace eng
