#pragma once

#include <functional>

#include "engine/platform/FixedStepClock.h"

namespace eng {

// The page's frame loop: the browser calls it once per display frame (requestAnimationFrame),
// and it hands the game whole fixed steps through a FixedStepClock, so the game runs the same
// steps as the headless loop at any display rate. Each display frame with steps due runs them
// and draws after the last of them only; a frame with none due draws nothing (the canvas keeps
// the last picture).
//
// For the page and its tests, every frame's work time (ms) is pushed onto Module.frameTimes when
// the page has made that an array, and Module.onFirstFrame() is called after the first drawn frame.
class WebMainLoop {
public:
    explicit WebMainLoop(double stepSeconds);
    WebMainLoop(const WebMainLoop&) = delete;
    WebMainLoop& operator=(const WebMainLoop&) = delete;

    // One fixed step of the game; `draw`: the last step of this display frame, which draws.
    using Step = std::function<void(bool draw)>;

    // Starts the browser's loop and returns at once; the page's event loop runs it from then on.
    void start(Step step);
    // Pausing (the page hidden) stops the steps; resuming forgets the time away, which the game
    // did not live through.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    long getFramesDrawn() const { return m_framesDrawn; }

private:
    static void frameThunk(void* loop);
    void frame();

    FixedStepClock m_clock;
    Step m_step;
    double m_lastTime = -1.0;
    bool m_paused = false;
    long m_framesDrawn = 0;
};

}  // namespace eng
