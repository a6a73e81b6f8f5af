#include "engine/platform/FixedStepClock.h"

namespace eng {

FixedStepClock::FixedStepClock(double stepSeconds, int maxStepsPerFrame)
    : m_step(stepSeconds > 0.0 ? stepSeconds : 1.0),
      m_maxSteps(maxStepsPerFrame > 0 ? maxStepsPerFrame : 1) {}

int FixedStepClock::advance(double elapsedSeconds) {
    if (elapsedSeconds > 0.0) {
        m_pending += elapsedSeconds;
    }
    int steps = 0;
    while (m_pending >= m_step - kJitterSlackSeconds && steps < m_maxSteps) {
        m_pending -= m_step;
        ++steps;
    }
    // What the cap left over is dropped: the game slows down rather than catching up forever.
    if (m_pending >= m_step - kJitterSlackSeconds) {
        m_pending = 0.0;
    }
    return steps;
}

}  // namespace eng
