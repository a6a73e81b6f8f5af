#pragma once

#include <cstdint>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"

namespace eng {

// The platform with no window: frames of exactly 1/60 s stepped as fast as the
// caller likes, a fixed visible size of 320 x 568 design points, and touches and
// keys injected in design points. Tests, replays, the bot and benchmarks run on it.
class HeadlessRuntime {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameInterval = 1.0f / kFramesPerSecond;
    static constexpr Size kVisibleSize{320.0f, 568.0f};

    // Configures the director for the fixed screen (content scale factor 1).
    HeadlessRuntime();

    // One frame: pending HTTP answers, then the director's frame of kFrameInterval.
    void stepFrame();
    void runFrames(int count);

    // Frames stepped so far, and the frame time they add up to (seconds).
    uint64_t getFrame() const { return m_frame; }
    double getTime() const { return static_cast<double>(m_frame) / kFramesPerSecond; }

    // Input in design points; one touch at a time, as on the phone.
    void touchBegan(const Vec2& point);
    void touchEnded(const Vec2& point);
    void keyReleased(KeyCode key);

private:
    static constexpr int kTouchId = 0;
    uint64_t m_frame = 0;
};

}  // namespace eng
