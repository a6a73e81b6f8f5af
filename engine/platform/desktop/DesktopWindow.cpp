#include "engine/platform/desktop/DesktopWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/FixedStepClock.h"
#include "engine/platform/desktop/PngWriter.h"

namespace eng {

namespace {
// Mouse and finger touches both go out under this id, so a listener cannot tell them apart.
constexpr int kSingleTouchId = 0;
// A display that cannot tell its size is taken to be this high (pixels).
constexpr float kDisplayHeightWhenUnknown = 1136.0f;

// A window placed there shows its middle on one of the displays there are now.
bool isOnADisplay(const WindowPlacement& placement) {
    // A window 200 wide at x = 1900 has its middle at 2000, which is off a lone 1920 wide display
    // at the origin although its left edge still shows.
    const SDL_Point middle{placement.x + placement.width / 2, placement.y + placement.height / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
            return true;
        }
    }
    return false;
}

// Whether some display could show a window of the saved size. One from a damaged or hand-edited
// file may not: a window too large for every display is refused, and one a few pixels across
// can be neither seen nor used.
bool fitsADisplay(const WindowPlacement& placement) {
    constexpr int kSmallestSide = 64;
    if (placement.width < kSmallestSide || placement.height < kSmallestSide) {
        return false;
    }
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && placement.width <= bounds.w &&
            placement.height <= bounds.h) {
            return true;
        }
    }
    return false;
}

// The GL driver a context loads is unloaded again when the last window closes, and a leak
// checker then reports the driver's own long-lived allocations as leaks of unknown origin.
// Keeping every library loaded at this point resident for the rest of the process leaves those
// allocations reachable.
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // Only libraries with an absolute path are pinned; the main program is listed with an
            // empty name and is skipped.
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                // Takes a reference only to what is loaded already, and never gives it back.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}
}  // namespace

bool DesktopWindow::hasDisplay() {
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    if (named("SDL_VIDEODRIVER")) {
        return true;
    }
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
        return false;
    }
    // A display that is named but cannot be reached (a stale DISPLAY over ssh, a server that is
    // down) makes SDL fall back to drawing off screen.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool shows = driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
                       std::strcmp(driver, "dummy") != 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

// Tears down in the reverse order of open(): context, window, then video. Each part is checked on
// its own, so an open() that stopped halfway is undone as far as it got.
DesktopWindow::~DesktopWindow() {
    if (m_context) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    if (m_ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool DesktopWindow::open(const Options& options) {
    if (options.designSize.width <= 0.0f || options.designSize.height <= 0.0f) {
        log("DesktopWindow: no design size given");
        return false;
    }
    // Touches arrive as finger events; SDL must not also turn them into mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("DesktopWindow: no video: %s", SDL_GetError());
        return false;
    }
    m_ownsVideo = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The game never tests depth or stencil, and unasked SDL gives a 16-bit depth buffer. With one,
    // Mesa's software rasteriser never takes its faster path for tiles of upright rectangles (where
    // a copy of unchanging layers drawn back is a copy of memory): without it, the menus and the
    // idle scene cost about a sixth less CPU and the window 7 MB less memory.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Size size = options.windowSize;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    const bool sizeGiven = size.width > 0.0f && size.height > 0.0f;
    const WindowPlacement* last = !sizeGiven && options.placement ? &*options.placement : nullptr;
    if (last != nullptr && !fitsADisplay(*last)) {
        log("DesktopWindow: the saved window size %d x %d fits no display: the window opens at "
            "its default size",
            last->width, last->height);
        last = nullptr;
    }
    if (last != nullptr) {
        size = Size(static_cast<float>(last->width), static_cast<float>(last->height));
        if (isOnADisplay(*last)) {
            x = last->x;
            y = last->y;
        }
    } else if (!sizeGiven) {
        SDL_DisplayMode mode;
        const float displayHeight = SDL_GetDesktopDisplayMode(0, &mode) == 0
                                        ? static_cast<float>(mode.h)
                                        : kDisplayHeightWhenUnknown;
        size = GLView::defaultWindowSize(options.designSize, displayHeight);
    }
    m_window = SDL_CreateWindow(
        options.title.c_str(), x, y, static_cast<int>(size.width), static_cast<int>(size.height),
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window == nullptr) {
        log("DesktopWindow: cannot create the window: %s", SDL_GetError());
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr) {
        log("DesktopWindow: cannot create a GLES 2 context: %s", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
    pinLoadedLibraries();
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        // Common (a software GL, a virtual display) and harmless: the loop sleeps to the beat.
        logDebug("DesktopWindow: no vsync: %s", SDL_GetError());
    }
    m_presenter.open(m_window);
    SDL_GL_GetDrawableSize(m_window, &m_bufferWidth, &m_bufferHeight);
    m_view = GLView(options.designSize);
    rememberWindowed();
    if (last != nullptr && last->fullscreen) {
        setFullscreen(true);
    }
    refreshFrameSize();
    return true;
}

// Does nothing in full screen, so the size events of a full-screen window cannot overwrite the
// windowed place that setFullscreen() restores.
void DesktopWindow::rememberWindowed() {
    if (m_window == nullptr || isFullscreen()) {
        return;
    }
    SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
    SDL_GetWindowSize(m_window, &m_windowed.width, &m_windowed.height);
}

void DesktopWindow::setFullscreen(bool fullscreen) {
    if (m_window == nullptr || fullscreen == isFullscreen()) {
        return;
    }
    // On the way in this records the window; on the way out the window still counts as full
    // screen, so the call changes nothing and the earlier record survives.
    rememberWindowed();
    // The desktop's own mode: no mode switch, and the picture is letterboxed like any window.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("DesktopWindow: full screen refused: %s", SDL_GetError());
    }
    if (!fullscreen) {
        // Not every video driver puts the window back as it was.
        SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
        SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
    }
    refreshFrameSize();
}

bool DesktopWindow::isFullscreen() const {
    // SDL's desktop flag includes the bit of plain full screen, so a nonzero result means either
    // kind.
    return m_window != nullptr &&
           (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

WindowPlacement DesktopWindow::getPlacement() const {
    WindowPlacement placement = m_windowed;
    if (m_window != nullptr && !isFullscreen()) {
        SDL_GetWindowPosition(m_window, &placement.x, &placement.y);
        SDL_GetWindowSize(m_window, &placement.width, &placement.height);
    }
    placement.fullscreen = isFullscreen();
    return placement;
}

void DesktopWindow::refreshFrameSize() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    if (m_presenter.isOpen() && (w != m_bufferWidth || h != m_bufferHeight)) {
        // A copy to the screen never tells the software GL that the window changed size, and a
        // copy of the new size out of the old back buffer is an X error that ends the program.
        // A swap does tell it: from the next frame on the back buffer has the window's size.
        SDL_GL_SwapWindow(m_window);
    }
    m_bufferWidth = w;
    m_bufferHeight = h;
    m_view.setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
    m_mustPresent = true;
}

Vec2 DesktopWindow::windowToDesign(float windowX, float windowY) const {
    // Mouse positions are in window units; the view works in drawable pixels (they differ on
    // high-density screens).
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    return m_view.convertWindowUnitsToDesign(Vec2(windowX, windowY),
                                             Size(static_cast<float>(ww), static_cast<float>(wh)));
}

void DesktopWindow::beginTouch(Vec2 designPoint) {
    if (m_touching) {
        return;  // single touch: a second finger is ignored
    }
    // Set before the call-back, so a touch that arrives while it runs is ignored too.
    m_touching = true;
    if (onTouchBegan) {
        onTouchBegan(kSingleTouchId, designPoint);
    }
}

void DesktopWindow::endTouch(Vec2 designPoint) {
    if (!m_touching) {
        return;
    }
    m_touching = false;
    if (onTouchEnded) {
        onTouchEnded(kSingleTouchId, designPoint);
    }
}

// Compares the state from before an event with the one after it. A window minimised while already
// away unfocused therefore reports nothing new, and the foreground is reported only once both
// flags are clear.
void DesktopWindow::reportBackground(bool wasInBackground) {
    const bool inBackground = isInBackground();
    if (inBackground == wasInBackground) {
        return;
    }
    const auto& report = inBackground ? onEnterBackground : onEnterForeground;
    if (report) {
        report();
    }
}

void DesktopWindow::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT: {
            const bool wasInBackground = isInBackground();
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    m_minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    m_minimised = false;
                    refreshFrameSize();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window system lost what was shown (uncovered, moved off screen).
                    m_mustPresent = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // With no call-back set, the flag becomes false and the game runs on
                    // unfocused.
                    m_awayWhileUnfocused = onFocusLost && onFocusLost();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_awayWhileUnfocused = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_MOVED:
                    rememberWindowed();
                    refreshFrameSize();
                    break;
                default:
                    break;
            }
            reportBackground(wasInBackground);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Clicks SDL made up from a finger are dropped: the finger event already counted.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !m_touching) {
                // Set only when the mouse takes the touch; otherwise releasing the button would
                // end a touch that a finger holds.
                m_mouseDown = true;
                beginTouch(windowToDesign(static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                m_mouseDown) {
                m_mouseDown = false;
                endTouch(windowToDesign(static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
            if (!m_touching) {
                // Remembered so that lifting another finger does not end this touch.
                m_finger = static_cast<long long>(event.tfinger.fingerId);
                int ww = 0;
                int wh = 0;
                SDL_GetWindowSize(m_window, &ww, &wh);
                // SDL gives finger positions as fractions of the window: 0.5 in a window 400 units
                // wide becomes 200, the unit windowToDesign() expects.
                beginTouch(windowToDesign(event.tfinger.x * static_cast<float>(ww),
                                          event.tfinger.y * static_cast<float>(wh)));
            }
            break;
        case SDL_FINGERUP:
            if (m_touching && !m_mouseDown &&
                m_finger == static_cast<long long>(event.tfinger.fingerId)) {
                m_finger = -1;
                int ww = 0;
                int wh = 0;
                SDL_GetWindowSize(m_window, &ww, &wh);
                endTouch(windowToDesign(event.tfinger.x * static_cast<float>(ww),
                                        event.tfinger.y * static_cast<float>(wh)));
            }
            break;
        case SDL_KEYDOWN:
            // F11 is handled here and not passed on; it works with no key call-back set.
            if (event.key.repeat == 0 && event.key.keysym.scancode == SDL_SCANCODE_F11) {
                setFullscreen(!isFullscreen());
            } else if (event.key.repeat == 0 && onKeyPressed) {
                const KeyCode key = translateKey(event.key.keysym);
                if (key != KeyCode::Unknown) {
                    onKeyPressed(key);
                }
            }
            break;
        case SDL_KEYUP:
            if (onKeyReleased) {
                const KeyCode key = translateKey(event.key.keysym);
                if (key != KeyCode::Unknown) {
                    onKeyReleased(key);
                }
            }
            break;
        default:
            break;
    }
}

KeyCode DesktopWindow::translateKey(const SDL_Keysym& key) {
    const SDL_Scancode code = key.scancode;
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
        return KeyCode::Back;
    }
    // SDL numbers both rows from 1 to 9, then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
        // Key 1 gives (0 + 1) % 10 = 1, key 9 gives 9, and key 0, last in the row, gives 10 % 10 =
        // 0.
        return keyOfDigit((code - SDL_SCANCODE_1 + 1) % 10);
    }
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0) {
        return keyOfDigit((code - SDL_SCANCODE_KP_1 + 1) % 10);
    }
    if (key.sym == SDLK_p) {
        return KeyCode::P;
    }
    return KeyCode::Unknown;
}

// Empties the queue even after a quit event; m_quit is never cleared, so later calls answer false
// too.
bool DesktopWindow::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
    return !m_quit;
}

void DesktopWindow::run(const std::function<bool()>& step,
                        const std::function<bool(bool mustPresent)>& draw) {
    using Clock = std::chrono::steady_clock;
    FixedStepClock clock(m_stepInterval, FixedStepClock::kMaxCatchUpSteps);
    Clock::time_point last = Clock::now();
    // The first step is due at once, and so is the first after the background.
    bool stepNow = true;
    while (pollEvents()) {
        if (isInBackground()) {
            m_mustPresent = false;
            SDL_Event event;
            if (SDL_WaitEvent(&event)) {
                handleEvent(event);
            }
            // A stopped game draws nothing new: what the window system lost of its window
            // (uncovered, restored) is shown again from the back buffer, which keeps the last
            // frame.
            if (m_mustPresent && !m_minimised && m_presenter.isOpen()) {
                int width = 0;
                int height = 0;
                SDL_GL_GetDrawableSize(m_window, &width, &height);
                m_presenter.present(nullptr, width, height);
            }
            clock.reset();
            stepNow = true;
            m_mustPresent = true;
            continue;
        }
        const Clock::time_point now = Clock::now();
        int steps = 1;
        if (m_paced) {
            const std::chrono::duration<double> elapsed = now - last;
            steps = clock.advance(stepNow ? clock.getStep() : elapsed.count());
            stepNow = false;
            last = now;
        }
        for (int i = 0; i < steps; ++i) {
            if (!step()) {
                return;
            }
        }
        if (steps > 0) {
            const bool mustPresent = m_mustPresent;
            m_mustPresent = false;
            if (draw(mustPresent)) {
                swapBuffers();
                if (m_frameTimes) {
                    const std::chrono::duration<float, std::milli> busy = Clock::now() - now;
                    m_frameTimes->push_back(busy.count());
                }
            }
        }
        if (m_paced) {
            // Until the next step is due. A vsync swap has waited already; sleeping (not
            // spinning) covers displays without it.
            const std::chrono::duration<double> untilDue(clock.getStep() - clock.getPending());
            std::this_thread::sleep_until(now +
                                          std::chrono::duration_cast<Clock::duration>(untilDue));
        }
    }
}

void DesktopWindow::swapBuffers() {
    if (m_window == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    const bool inPart = m_marked == Marked::Part;
    if (m_presenter.isOpen() &&
        m_presenter.present(inPart ? &m_changedRects : nullptr, width, height)) {
        m_presentedInPart += inPart ? 1 : 0;
    } else {
        SDL_GL_SwapWindow(m_window);
        if (m_presenter.isOpen()) {
            // The swap told the GL the window's size: its back buffer may be new and blank.
            m_bufferWidth = width;
            m_bufferHeight = height;
            m_mustPresent = true;
        }
    }
    m_marked = Marked::Nothing;
    m_changedRects.clear();
    ++m_presented;
}

void DesktopWindow::markChanged(const std::vector<Viewport>& rects) {
    if (m_marked == Marked::All) {
        return;
    }
    m_marked = Marked::Part;
    m_changedRects.insert(m_changedRects.end(), rects.begin(), rects.end());
}

void DesktopWindow::markAllChanged() {
    m_marked = Marked::All;
}

void DesktopWindow::finishDrawing() {
    glFinish();
}

bool DesktopWindow::saveScreenshot(const std::string& path) const {
    if (m_window == nullptr) {
        return false;
    }
    const Size& frame = m_view.getFrameSize();
    const int w = static_cast<int>(frame.width);
    const int h = static_cast<int>(frame.height);
    // The current framebuffer binding is saved and put back, because the pixels are read from the
    // window's own framebuffer, number 0.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Four bytes per pixel; the cast makes the product size_t, so a large frame does not overflow
    // int.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    return PngWriter::writeBottomUp(path, pixels.data(), w, h);
}

}  // namespace eng
