/*
 * Forwards start, stop and step to an inner interval action, scaling the time of each step by the
 * current factor; stop() skips an inner action that is no longer running.
 */
#include "engine/action/Speed.h"

namespace eng {

Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) {
        return nullptr;
    }
    auto* wrapper = new Speed(action, speed);
    wrapper->autorelease();
    return wrapper;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    if (m_inner->isRunning()) {
        m_inner->stop();
    }
    Action::stop();
}

void Speed::step(float dt) {
    m_inner->step(dt * m_speed);
}

}  // namespace eng
