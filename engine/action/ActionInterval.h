#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace eng {

// An action that runs over its duration.
//
// Frame timing: the first step after startWithTarget ignores its dt and applies
// progress 0 (elapsed = 0); every later step adds its dt. The action is done once
// elapsed reaches the duration (within kTimeEpsilon, so sums of 1/60 s land on
// whole frames), and that step applies progress exactly 1. An action of duration
// d run before the action phase of frame N therefore shows progress k/(60 d) in
// frame N + k and completes in frame N + ceil(60 d) at 60 fps: 0.45 s run in
// frame 10 ends in frame 37. A zero duration completes in its first step.
//
// Subclass it for a custom timed effect: construct with the duration, override
// update(t) (and startWithTarget/stop to capture or restore state), and give the
// class a static create() that autoreleases.
class ActionInterval : public FiniteTimeAction {
public:
    static constexpr float kTimeEpsilon = 1e-5f;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

    float m_elapsed = 0.0f;
    bool m_firstTick = true;
};

}  // namespace eng
