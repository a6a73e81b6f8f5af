#include "engine/platform/web/WebMainLoop.h"

#include <emscripten.h>

#include <utility>

// clang-format off
EM_JS(void, engWebReportFrame, (double milliseconds, int first), {
    if (Array.isArray(Module.frameTimes)) {
        Module.frameTimes.push(milliseconds);
    }
    if (first && typeof Module.onFirstFrame === "function") {
        Module.onFirstFrame();
    }
});
// clang-format on

namespace eng {

namespace {
constexpr double kMillisecondsPerSecond = 1000.0;
}  // namespace

WebMainLoop::WebMainLoop(double stepSeconds)
    : m_clock(stepSeconds, FixedStepClock::kMaxCatchUpSteps) {}

void WebMainLoop::start(Step step) {
    m_step = std::move(step);
    // 0 frames per second: the browser's display rate; no simulated infinite loop, so start()
    // returns and the page stays responsive.
    emscripten_set_main_loop_arg(&WebMainLoop::frameThunk, this, 0, 0);
}

void WebMainLoop::pause() {
    m_paused = true;
}

void WebMainLoop::resume() {
    m_paused = false;
    m_lastTime = -1.0;
    m_clock.reset();
}

void WebMainLoop::frameThunk(void* loop) {
    static_cast<WebMainLoop*>(loop)->frame();
}

void WebMainLoop::frame() {
    if (m_paused) {
        return;
    }
    const double now = emscripten_get_now();
    // The first frame takes one step: there is no earlier frame to measure from.
    const double elapsed =
        m_lastTime < 0.0 ? m_clock.getStep() : (now - m_lastTime) / kMillisecondsPerSecond;
    m_lastTime = now;
    const int steps = m_clock.advance(elapsed);
    if (steps == 0) {
        return;
    }
    for (int i = 0; i < steps; ++i) {
        m_step(i + 1 == steps);
    }
    ++m_framesDrawn;
    engWebReportFrame(emscripten_get_now() - now, m_framesDrawn == 1 ? 1 : 0);
}

}  // namespace eng
