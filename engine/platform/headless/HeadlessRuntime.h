#pragma once

#include <cstdint>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/GLView.h"

namespace eng {

// The platform with no window: frames of exactly 1/60 s stepped as fast as the caller likes, a
// screen of the caller's size in pixels that shows the whole design area as the desktop window
// does (scaled uniformly, centred, bars left over; getGLView() maps its pixels), and touches and
// keys injected in design points. Tests, replays, the bot and benchmarks run on it.
class HeadlessRuntime {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameInterval = 1.0f / kFramesPerSecond;

    // Tells the director the screen: the design size the game gives and the screen's size in
    // pixels (content scale factor 1 until the application picks its resolution).
    HeadlessRuntime(const Size& designSize, const Size& screenPixels);

    // One frame: pending HTTP answers, then the director's frame of kFrameInterval, drawn unless
    // `draw` is false (a run that only wants the game's state).
    void stepFrame(bool draw = true);
    void runFrames(int count);

    // Frames stepped so far, and the frame time they add up to (seconds).
    uint64_t getFrame() const { return m_frame; }
    double getTime() const { return static_cast<double>(m_frame) / kFramesPerSecond; }

    // The show-all mapping of the screen.
    const GLView& getGLView() const { return m_view; }

    // Input in design points; one touch at a time, as on the phone.
    void touchBegan(const Vec2& point);
    void touchEnded(const Vec2& point);
    void keyReleased(KeyCode key);

private:
    static constexpr int kTouchId = 0;
    GLView m_view;
    uint64_t m_frame = 0;
};

}  // namespace eng
