#pragma once

#include <functional>

#include "tests/game/fakes/CircleSceneTestBase.h"

// The circle scene with the session's display layer in it, as the main layer holds it, and a
// per-frame step standing in for the session's step of active play.
class DisplayLayerTestBase : public CircleSceneTestBase {
protected:
    void SetUp() override;

    // `step` runs once in every frame from the next one on, with that frame's dt.
    void stepEveryFrame(std::function<void(float)> step);
    eng::Node* displayChild(int tag) const;
};
