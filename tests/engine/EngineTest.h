#pragma once

#include <gtest/gtest.h>

#include "engine/core/Rect.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/FreshStart.h"

// A running 320 x 568 scene on the fresh start every test gets; frames are exactly 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        director()->setVisibleRect(eng::Rect(0.0f, 0.0f, 320.0f, 568.0f));
        director()->setWinSize(eng::Size(320.0f, 568.0f));
        m_scene = eng::Scene::create();
        director()->runWithScene(m_scene);
    }

    // Starts over on a fresh start, for the next case of a table.
    void restart() {
        FreshStart::reset();
        SetUp();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    eng::Scene* scene() const { return m_scene; }
    // Runs n frames; returns the number of the last one (frames count from 1).
    static uint64_t frames(int n) {
        for (int i = 0; i < n; ++i) {
            director()->mainLoop(kFrame);
        }
        return director()->getTotalFrames();
    }
    static uint64_t frameNumber() { return director()->getTotalFrames(); }

private:
    eng::Scene* m_scene = nullptr;
};
