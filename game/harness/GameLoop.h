#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eng {
class Application;
class DesktopWindow;
class GLView;
class HeadlessRuntime;
class RenderBackend;
class Renderer;
class Scene;
}  // namespace eng

// Runs the game's frames on one of the platform fronts: a desktop window, an
// offscreen GL surface (headless runs that take screenshots) or no drawing at
// all (headless runs, with the drawing recorded by the null backend). Frames
// are exactly 1/60 s everywhere, so a game played in the window replays
// exactly headless: the window runs as many of them as the clock has moved on
// and draws only when the picture changes; offscreen, only the frames that are
// looked at (drawThisFrame) are drawn in full.
class GameLoop {
public:
    enum class Mode { Window, HeadlessGL, Headless };
    // Offscreen screenshots are taken on a 640 x 1136 pixel screen unless asked otherwise: the hd
    // assets, two pixels per point.
    static constexpr float kOffscreenWidth = 640.0f;
    static constexpr float kOffscreenHeight = 1136.0f;

    GameLoop();
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // Brings up the front with the game's design size and title and tells the
    // director the screen's size. `screenPixels` is the headless screen (or the
    // window's size); empty: the design size at one pixel per point headless,
    // 640 x 1136 for offscreen screenshots, 90 % of the display for a window.
    // False (and one log line) when no window or GL context can be had.
    bool open(Mode mode, const eng::Size& screenPixels = eng::Size());
    // The file that keeps a window's place and size between runs: read by open() when no size
    // is asked for, written when run() ends. Windows only; empty: neither.
    void setPlacementFile(const std::string& path) { m_placementFile = path; }
    Mode getMode() const { return m_mode; }
    // Headless only: false steps the game without drawing it at all, and without the work whose
    // only result is pixels, for runs that read nothing but its state. What the game does is the
    // same either way.
    void setDrawing(bool drawing);
    // A window draws all of every frame, not only what changed since the last (for comparisons:
    // the picture is the same).
    void drawWholeFrames();

    // Runs frames until `beforeFrame` answers false or the director is asked
    // to end. `beforeFrame` runs before each frame (input for it), `afterFrame`
    // after it (screenshots, of a frame drawn for them).
    void run(const std::function<bool()>& beforeFrame, const std::function<void()>& afterFrame);
    // Called from `beforeFrame`: the coming frame is drawn in full before
    // `afterFrame` (a screenshot is taken of it), whatever the loop would skip.
    void drawThisFrame() { m_drawRequested = true; }
    // Offscreen only: whether a frame not shot is drawn (its render-target passes, which later
    // frames build on) or only stepped. Unset: every frame is drawn.
    void setOffscreenFrameFilter(std::function<bool(uint64_t frame)> filter) {
        m_offscreenFilter = std::move(filter);
    }
    // The first frame of the unbroken run of drawn frames that ends with the current one; 0 when
    // the current frame was not drawn (yet).
    uint64_t getDrawnSince() const { return m_lastDrawnAny == m_frame ? m_drawnSince : 0; }
    // Frames drawn into the window or the offscreen screen, and frames presented (swapped).
    uint64_t getDrawnFrames() const { return m_drawnFrames; }
    uint64_t getPresentedFrames() const;

    // Lifecycle calls of the front go to this application: the window minimised and restored,
    // or, during a game in play, losing and regaining the focus.
    void setApplication(eng::Application* application) { m_application = application; }

    void touchBegan(const eng::Vec2& point);
    void touchEnded(const eng::Vec2& point);
    void keyBack();
    // The desktop front; null headless.
    eng::DesktopWindow* getWindow() const { return m_window.get(); }
    // The show-all mapping of the front's screen (after open()).
    const eng::GLView& getGLView() const;
    // A screen pixel (origin at the top left, y down, as in a screenshot) to the
    // design point under it.
    eng::Vec2 pixelToDesign(const eng::Vec2& pixel) const;

    // The frame just drawn as a PNG; false without GL.
    bool saveScreenshot(const std::string& path) const;
    int getDrawCallCount() const;
    uint64_t getFrame() const { return m_frame; }
    double getTime() const { return m_time; }

private:
    void drawScene(eng::Scene* scene);
    // One fixed step of the game, drawn when asked for; false ends the run.
    bool step(const std::function<bool()>& beforeFrame, const std::function<void()>& afterFrame);
    // The window's picture after the steps of a turn; true when there is a new one to present.
    bool drawForWindow(bool mustPresent);
    // Notes that the current frame was drawn, on screen or only its passes.
    void noteDrawn();

    Mode m_mode = Mode::Headless;
    std::unique_ptr<eng::DesktopWindow> m_window;
    std::unique_ptr<eng::HeadlessRuntime> m_headless;
    std::unique_ptr<eng::RenderBackend> m_backend;
    std::unique_ptr<eng::Renderer> m_renderer;
    eng::Application* m_application = nullptr;
    std::string m_placementFile;
    uint64_t m_frame = 0;
    double m_time = 0.0;
    uint64_t m_drawnFrame = 0;  // the last frame drawn in full (0: none yet)
    uint64_t m_drawnFrames = 0;
    uint64_t m_lastDrawnAny = 0;  // the last frame drawn at all (0: none yet)
    uint64_t m_drawnSince = 0;
    uint64_t m_passOnlyFrames = 0;  // offscreen frames drawn for their passes alone
    std::function<bool(uint64_t)> m_offscreenFilter;
    bool m_drawRequested = false;
    bool m_drawing = true;
    bool m_mustPresent = false;    // for the draw hook: draw even when nothing changed
    bool m_presentWanted = false;  // the draw hook's answer: something new was drawn
};
