#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

// A running 320 x 568 scene on the built assets (hd images at content scale 2,
// so the discs are 100 points wide) and the shared generator seeded, on the fresh
// start every test gets (an empty in-memory store, no tutorial, a fresh session).
// Time moves only through frames of exactly 1/60 s.
class CircleSceneTestBase : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;

    // Runs frames through the director.
    void frames(int count);
    // Marks "now" as time 0 for actions run just before: the first frame after
    // an action starts applies its progress 0.
    void startClock() { m_clockFrames = 0; }
    // Runs frames until the actions started at time 0 have run `seconds`.
    void runUntil(float seconds);

    eng::RefPtr<eng::Scene> scene;

private:
    int m_clockFrames = 0;
};
