#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/GLView.h"
#include "engine/platform/desktop/CopyPresenter.h"
#include "engine/platform/desktop/WindowPlacement.h"

struct SDL_Window;
struct SDL_Keysym;
union SDL_Event;

namespace eng {

// The desktop front: an SDL2 window with a GLES 2 context, its show-all view, input turned into
// design-point touches and key codes, and the frame loop. Set SDL_VIDEODRIVER=offscreen to render
// with no display.
class DesktopWindow {
public:
    // The title and the design size come from the game; open() refuses an empty design size.
    struct Options {
        std::string title;
        Size designSize;
        // Window size in screen units; zero: 90 % of the display's height, design aspect.
        Size windowSize;
        // Where the window was last time; taken when no window size is given. A place on no
        // display now is given up for the centre.
        std::optional<WindowPlacement> placement;
        bool vsync = true;
    };

    // Whether a window can be shown: a desktop session that DISPLAY or WAYLAND_DISPLAY names and
    // that answers, or a video driver chosen by SDL_VIDEODRIVER (offscreen renders with no
    // display). Without one SDL would fall back to a driver that shows nothing, and the game would
    // run on unseen.
    static bool hasDisplay();

    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Creates the window and makes its GLES 2 context current. False (with one log line saying
    // why) when SDL or the context cannot be brought up.
    bool open(const Options& options);
    bool isOpen() const { return m_window != nullptr; }

    // Handles pending events; false once the window was asked to close.
    bool pollEvents();
    // Runs the game until the window closes or `step` answers false. The game advances in fixed
    // steps of `stepInterval` seconds, so a game played here replays exactly headless: as many
    // steps as the clock has moved on (several after a late frame, none before the next is
    // due, at most FixedStepClock::kMaxCatchUpSteps; a longer stall is dropped rather than
    // raced through: the web loop's rule, from the same clock),
    // then `draw(mustPresent)` once, and the buffer swap when it answers true. It answers false
    // when the picture has not changed: the window keeps showing the last one. `mustPresent`
    // says the window's picture was lost or resized and must be drawn again whatever changed.
    // The loop sleeps until the next step is due. While in the background it waits for events
    // and steps nothing; the time spent there is not caught up.
    void run(const std::function<bool()>& step, const std::function<bool(bool mustPresent)>& draw);
    // The fixed step (seconds); by default the game's 60 frames per second.
    void setStepInterval(double seconds) { m_stepInterval = seconds; }
    double getStepInterval() const { return m_stepInterval; }
    // Unpaced: one step and one draw per turn, back to back as fast as they go (screenshots,
    // tests). Paced (the default): by the clock.
    void setPaced(bool paced) { m_paced = paced; }
    // Buffer swaps so far: the frames a player saw.
    uint64_t getPresentedFrames() const { return m_presented; }
    // Of those, the frames shown by copying only the rectangles they changed (keepsBackBuffer()).
    uint64_t getPresentedInPart() const { return m_presentedInPart; }
    // When given, run() adds the busy time (steps, drawing and swap, in milliseconds) of every
    // turn that presents a frame; null stops it.
    void setFrameTimeLog(std::vector<float>* log) { m_frameTimes = log; }

    // Shows the frame drawn: a buffer swap, or where keepsBackBuffer(), a copy of the back buffer
    // (of the rectangles markChanged() gave since the last one, else all of it).
    void swapBuffers();
    // Whether showing a frame leaves the back buffer as drawn, so the next frame may redraw only
    // what changes (a software GL renderer on X11: see CopyPresenter).
    bool keepsBackBuffer() const { return m_presenter.isOpen(); }
    // A frame drawn since the last swap changed only these rectangles of the back buffer (window
    // pixels, from the lower left), or all of it. What the next swap shows is the union of the
    // marks since the last; with none, all of the window.
    void markChanged(const std::vector<Viewport>& rects);
    void markAllChanged();
    // Waits until GL has finished every queued command (timing the whole of a frame).
    static void finishDrawing();
    bool isMinimised() const { return m_minimised; }
    // Full screen on the window's display (F11), or back to the window it was.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // The windowed place and size (kept while full screen) and whether it is full screen now.
    WindowPlacement getPlacement() const;
    // Minimised, or unfocused while onFocusLost said that counts.
    bool isInBackground() const { return m_minimised || m_awayWhileUnfocused; }
    const GLView& getGLView() const { return m_view; }

    // Writes the back buffer (the frame just drawn, before the swap) as a PNG.
    bool saveScreenshot(const std::string& path) const;

    // Input hand-offs: a touch id and its position in design points; keys the engine knows
    // (Escape is Back). A key held down is pressed once: the system's repeats are dropped.
    std::function<void(int id, Vec2 designPoint)> onTouchBegan;
    std::function<void(int id, Vec2 designPoint)> onTouchEnded;
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    // The window went to the background (minimised, or unfocused when onFocusLost answers true)
    // and came back: the application's background and foreground, once per trip.
    std::function<void()> onEnterBackground;
    std::function<void()> onEnterForeground;
    // Asked when the window loses the focus: whether that puts it in the background until the
    // focus returns. Unset: it does not.
    std::function<bool()> onFocusLost;

    // One SDL event (public so tests can feed synthetic ones).
    void handleEvent(const SDL_Event& event);
    // The engine's key for an SDL key: digits by their place (the top row and the number pad,
    // whatever the layout), letters by the layout; Unknown for keys the engine does not use.
    static KeyCode translateKey(const SDL_Keysym& key);

private:
    void refreshFrameSize();
    Vec2 windowToDesign(float windowX, float windowY) const;
    void beginTouch(Vec2 designPoint);
    void endTouch(Vec2 designPoint);
    // Notes the windowed place and size while not full screen.
    void rememberWindowed();
    // Tells of a change of isInBackground() since `wasInBackground`.
    void reportBackground(bool wasInBackground);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_ownsVideo = false;
    GLView m_view;
    bool m_quit = false;
    bool m_minimised = false;
    bool m_awayWhileUnfocused = false;
    WindowPlacement m_windowed;  // the last windowed place and size
    bool m_touching = false;
    bool m_mouseDown = false;
    long long m_finger = -1;  // the finger that owns the single touch
    double m_stepInterval = 1.0 / 60.0;
    bool m_paced = true;
    bool m_mustPresent = true;  // the picture was lost (exposed, resized, restored)
    uint64_t m_presented = 0;
    uint64_t m_presentedInPart = 0;
    std::vector<float>* m_frameTimes = nullptr;
    CopyPresenter m_presenter;
    // The window's size in pixels when the GL last learnt it (with a copying presenter, only a
    // swap tells it).
    int m_bufferWidth = 0;
    int m_bufferHeight = 0;
    enum class Marked { Nothing, Part, All };
    Marked m_marked = Marked::Nothing;
    std::vector<Viewport> m_changedRects;
};

}  // namespace eng
