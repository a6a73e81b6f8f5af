#include "engine/action/RepeatForever.h"

namespace eng {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_inner->isRunning()) {
        m_inner->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    if (!m_target || !m_inner->isDone()) {
        return;
    }
    float overshoot = m_inner->getElapsed() - m_inner->getDuration();
    if (overshoot < 0.0f) {
        overshoot = 0.0f;
    }
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    if (m_inner->getDuration() <= 0.0f) {
        return;  // an instant run: one per frame, from the next step on
    }
    m_inner->step(0.0f);  // the zero step of the new run
    if (m_target && overshoot > 0.0f) {
        m_inner->step(overshoot);
    }
}

}  // namespace eng
