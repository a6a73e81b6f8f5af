#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
// are exactly 1/60 s when headless, measured otherwise.
class GameLoop {
public:
    enum class Mode { Window, HeadlessGL, Headless };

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

    // Runs frames until `beforeFrame` answers false or the director is asked
    // to end. `beforeFrame` runs before each frame (input for it), `afterFrame`
    // after it was drawn (screenshots).
    void run(const std::function<bool()>& beforeFrame, const std::function<void()>& afterFrame);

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
    bool frame(float dt, const std::function<bool()>& beforeFrame,
               const std::function<void()>& afterFrame);

    Mode m_mode = Mode::Headless;
    std::unique_ptr<eng::DesktopWindow> m_window;
    std::unique_ptr<eng::HeadlessRuntime> m_headless;
    std::unique_ptr<eng::RenderBackend> m_backend;
    std::unique_ptr<eng::Renderer> m_renderer;
    eng::Application* m_application = nullptr;
    std::string m_placementFile;
    uint64_t m_frame = 0;
    double m_time = 0.0;
};
