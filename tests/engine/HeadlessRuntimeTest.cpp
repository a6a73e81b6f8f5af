/*
 * Drives the engine through a HeadlessRuntime and checks its fixed frame step, its screen geometry
 * and the delivery of injected touches and keys. The runtime is local to each test, but the
 * Director and the EventDispatcher it works with are shared by the whole process, so the fixture
 * cleans both after every test.
 */
#include "engine/platform/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Scene.h"

namespace {

class HeadlessRuntimeTest : public ::testing::Test {
protected:
    static constexpr eng::Size kDesign{320.0f, 568.0f};

    // Runs after the test body has returned, when the vectors its listeners captured by reference
    // no longer exist. A listener left registered would write into them at the next event.
    void TearDown() override {
        eng::EventDispatcher::getInstance().removeAllListeners();
        eng::Director::getInstance()->reset();
    }
};

TEST_F(HeadlessRuntimeTest, FramesAreExactlyOneSixtiethAndTheScreenIsTheOneGiven) {
    // A tall phone: the whole design shows, 3.375 pixels a point, bars above and below.
    eng::HeadlessRuntime runtime(kDesign, eng::Size(1080, 2340));
    eng::Director* director = eng::Director::getInstance();
    EXPECT_EQ(director->getVisibleSize(), kDesign);
    EXPECT_EQ(director->getWinSize(), kDesign);
    EXPECT_EQ(director->getFrameSize(), eng::Size(1080, 2340));
    // The width limits the scale: 1080 / 320 = 3.375 against 2340 / 568, about 4.12. The design is
    // then 1917 pixels high, and (2340 - 1917) / 2 = 211.5 becomes an offset of 212.
    EXPECT_FLOAT_EQ(runtime.getGLView().getScale(), 3.375f);
    EXPECT_EQ(runtime.getGLView().getViewport(), (eng::Viewport{0, 212, 1080, 1917}));
    director->runWithScene(eng::Scene::create());

    std::vector<float> steps;
    director->getScheduler()->schedule([&](float dt) { steps.push_back(dt); }, &runtime, 0.0f,
                                       eng::Scheduler::kRepeatForever, 0.0f, false, "probe");
    runtime.runFrames(120);
    // Without this the loop below would pass on an empty vector and check nothing.
    ASSERT_FALSE(steps.empty());
    for (float dt : steps) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
    }
    EXPECT_EQ(runtime.getFrame(), 120u);
    // 120 frames of 1/60 second make exactly 2 seconds.
    EXPECT_DOUBLE_EQ(runtime.getTime(), 2.0);
}

TEST_F(HeadlessRuntimeTest, InjectedTouchesAndKeysReachListeners) {
    // Frame and design size are equal, so the scale is 1 and there are no bars.
    eng::HeadlessRuntime runtime(kDesign, kDesign);
    std::vector<eng::Vec2> began;
    std::vector<eng::Vec2> ended;
    std::vector<eng::KeyCode> keys;
    eng::TouchListener* touch = eng::TouchListener::create();
    touch->onTouchBegan = [&](const eng::Touch& t) {
        began.push_back(t.getLocation());
        return true;
    };
    touch->onTouchEnded = [&](const eng::Touch& t) { ended.push_back(t.getLocation()); };
    eng::KeyboardListener* keyboard = eng::KeyboardListener::create();
    keyboard->onKeyReleased = [&](eng::KeyCode k) { keys.push_back(k); };
    eng::EventDispatcher::getInstance().addListener(touch, 0);
    eng::EventDispatcher::getInstance().addListener(keyboard, 0);

    runtime.touchBegan(eng::Vec2(160, 100));
    runtime.stepFrame();
    runtime.touchEnded(eng::Vec2(161, 101));
    // No frame is stepped after the touch ends and the key is released, so both must reach their
    // listeners during these calls and not at the next frame.
    runtime.keyReleased(eng::KeyCode::Back);

    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0], eng::Vec2(160, 100));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], eng::Vec2(161, 101));
    ASSERT_EQ(keys.size(), 1u);
    // Pins the numeric value of KeyCode::Back, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(keys[0]), 6);
}

}  // namespace
