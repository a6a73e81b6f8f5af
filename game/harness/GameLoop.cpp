#include "game/harness/GameLoop.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Mat4.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/headless/HeadlessRuntime.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/services/HttpClient.h"
#include "game/app/CTilvApplication.h"
#include "game/gameplay/CTilvGameManager.h"

namespace {

constexpr int kTouchId = 0;

}  // namespace

GameLoop::GameLoop() = default;

// The Director outlives this object and its hook captures `this`, so the hook must go. The other
// two lines undo what setDrawing(false) may have left switched off in shared state.
GameLoop::~GameLoop() {
    eng::Director::getInstance()->setDrawHook(nullptr);
    eng::ParticleSystem::setMotionComputed(true);
    eng::TextureCache::getInstance().setDecodePixels(true);
}

// Works only after open() in the mode without graphics. With a window or GL context the call
// changes nothing, since pictures are needed there.
void GameLoop::setDrawing(bool drawing) {
    if (m_headless) {
        m_drawing = drawing;
        eng::ParticleSystem::setMotionComputed(drawing);
        eng::TextureCache::getInstance().setDecodePixels(drawing);
    }
}

bool GameLoop::open(Mode mode, const eng::Size& screenPixels) {
    m_mode = mode;
    eng::Director* director = eng::Director::getInstance();
    const eng::Size design = CTilvApplication::kDesignResolution;
    const bool screenGiven = screenPixels.width > 0.0f && screenPixels.height > 0.0f;
    if (mode == Mode::Headless) {
        m_headless =
            std::make_unique<eng::HeadlessRuntime>(design, screenGiven ? screenPixels : design);
        m_backend = std::make_unique<eng::NullBackend>();
        m_renderer = std::make_unique<eng::Renderer>(m_backend.get());
        m_renderer->setScreen(m_headless->getGLView().getViewport(), design);
    } else {
        if (mode == Mode::HeadlessGL) {
            // No display is needed: the offscreen video driver renders through EGL.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            // A headless picture must not depend on which frames were drawn before it. Mesa's
            // software rasteriser has a faster path for tiles where every draw is an upright
            // rectangle, which interpolates colours a step differently, and which tiles take it
            // depends on what else is drawn there: a frame drawn over a copy of its unchanging
            // first layers would differ by a step from the same frame drawn whole.
            setenv("LP_PERF", "no_rast_linear", 0);
        }
        m_window = std::make_unique<eng::DesktopWindow>();
        eng::DesktopWindow::Options options;
        options.title = CTilvApplication::kWindowTitle;
        options.designSize = design;
        if (screenGiven) {
            options.windowSize = screenPixels;
        } else if (mode == Mode::Window && !m_placementFile.empty()) {
            options.placement = eng::WindowPlacement::load(m_placementFile);
        }
        if (mode == Mode::HeadlessGL) {
            if (!screenGiven) {
                options.windowSize = eng::Size(kOffscreenWidth, kOffscreenHeight);
            }
            options.vsync = false;
        }
        if (!m_window->open(options)) {
            eng::log("kobeta: no window or GL context could be opened");
            return false;
        }
        m_window->setStepInterval(eng::HeadlessRuntime::kFrameInterval);
        if (mode == Mode::HeadlessGL) {
            m_window->setPaced(false);
        }
        director->setFrameSize(m_window->getGLView().getFrameSize());
        m_backend = std::make_unique<eng::GLES2Backend>();
        m_renderer = std::make_unique<eng::Renderer>(m_backend.get());
        // A window that keeps its back buffer redraws only what changed.
        m_renderer->setScreenKept(mode == Mode::Window && m_window->keepsBackBuffer());
        auto& events = eng::EventDispatcher::getInstance();
        m_window->onTouchBegan = [&events](int id, eng::Vec2 p) {
            events.dispatchTouchBegan(id, p);
        };
        m_window->onTouchEnded = [&events](int id, eng::Vec2 p) {
            events.dispatchTouchEnded(id, p);
        };
        m_window->onKeyPressed = [&events](eng::KeyCode key) { events.dispatchKeyPressed(key); };
        m_window->onKeyReleased = [&events](eng::KeyCode key) { events.dispatchKeyReleased(key); };
        m_window->onEnterBackground = [this] {
            if (m_application) {
                m_application->applicationDidEnterBackground();
            }
        };
        // On a desktop the focus comes and goes all the time: only a game in play stops for it,
        // so it does not run on unattended.
        m_window->onFocusLost = [] {
            return CTilvGameManager::GetInstance().m_state == CTilvGameManager::kGameStateActive;
        };
        m_window->onEnterForeground = [this] {
            if (m_application) {
                m_application->applicationWillEnterForeground();
            }
        };
    }
    director->setDrawHook([this](eng::Scene* scene) { drawScene(scene); });
    return true;
}

void GameLoop::drawWholeFrames() {
    if (m_renderer) {
        m_renderer->setScreenKept(false);
    }
}

void GameLoop::drawScene(eng::Scene* scene) {
    if (m_window) {
        const eng::GLView& view = m_window->getGLView();
        m_renderer->setScreen(view.getViewport(), view.getDesignSize());
    }
    if (scene) {
        scene->visit(m_renderer.get(), eng::Mat4());
    }
    // A window that shows this very picture already is left alone.
    if (m_mode == Mode::Window && !m_mustPresent && m_renderer->queueRepeatsLastFrame()) {
        m_renderer->discard();
        m_presentWanted = false;
        return;
    }
    m_renderer->render();
    m_presentWanted = m_renderer->hasScreenOutput();
    if (m_window && m_presentWanted) {
        if (m_renderer->drewWholeScreen()) {
            m_window->markAllChanged();
        } else {
            m_window->markChanged(m_renderer->getScreenChanges());
        }
    }
}

bool GameLoop::step(const std::function<bool()>& beforeFrame,
                    const std::function<void()>& afterFrame) {
    m_drawRequested = false;
    if (!beforeFrame()) {
        return false;
    }
    eng::Director* director = eng::Director::getInstance();
    if (m_headless) {
        m_headless->stepFrame(m_drawing);
    } else {
        eng::HttpClient::getShared().poll();
        director->stepFrame(eng::HeadlessRuntime::kFrameInterval);
    }
    ++m_frame;
    m_time = static_cast<double>(m_frame) / eng::HeadlessRuntime::kFramesPerSecond;
    if (m_window && m_drawRequested) {
        m_renderer->setScreenOutput(true);
        m_mustPresent = true;
        m_presentWanted = false;
        director->drawFrame();
        m_drawnFrame = m_frame;
        ++m_drawnFrames;
        noteDrawn();
    }
    afterFrame();
    return !director->isEndRequested();
}

bool GameLoop::drawForWindow(bool mustPresent) {
    if (m_drawnFrame == m_frame) {
        // Drawn for a screenshot already. The window lost its picture: show all of the frame.
        if (mustPresent && m_window && m_presentWanted) {
            m_window->markAllChanged();
        }
        return m_presentWanted;
    }
    // Offscreen nobody sees the frames between screenshots: those a later shot builds on (a
    // blur's feedback) run their render-target passes, the others are not drawn at all.
    const bool onScreen = m_mode == Mode::Window;
    if (!onScreen && m_offscreenFilter && !m_offscreenFilter(m_frame)) {
        return false;
    }
    m_renderer->setScreenOutput(onScreen);
    if (mustPresent) {
        m_renderer->forgetScreen();  // the window's pixels were lost or resized
    }
    m_mustPresent = mustPresent;
    m_presentWanted = false;
    eng::Director::getInstance()->drawFrame();
    if (onScreen && m_presentWanted) {
        m_drawnFrame = m_frame;
        ++m_drawnFrames;
    }
    if (!onScreen) {
        ++m_passOnlyFrames;
        noteDrawn();
    }
    return onScreen && m_presentWanted;
}

void GameLoop::noteDrawn() {
    if (m_lastDrawnAny == m_frame) {
        return;
    }
    // "None yet" is 0, which is also the frame before the first: a stretch from frame 1 begins
    // here too.
    if (m_lastDrawnAny == 0 || m_lastDrawnAny + 1 != m_frame) {
        m_drawnSince = m_frame;
    }
    m_lastDrawnAny = m_frame;
}

void GameLoop::run(const std::function<bool()>& beforeFrame,
                   const std::function<void()>& afterFrame) {
    if (m_headless) {
        while (step(beforeFrame, afterFrame)) {
        }
        return;
    }
    m_window->run([&] { return step(beforeFrame, afterFrame); },
                  [&](bool mustPresent) { return drawForWindow(mustPresent); });
    eng::logDebug(
        "kobeta: %llu frames stepped, %llu drawn, %llu for their passes only, "
        "%llu presented, %llu of them in part",
        static_cast<unsigned long long>(m_frame), static_cast<unsigned long long>(m_drawnFrames),
        static_cast<unsigned long long>(m_passOnlyFrames),
        static_cast<unsigned long long>(getPresentedFrames()),
        static_cast<unsigned long long>(m_window->getPresentedInPart()));
    if (m_mode == Mode::Window && !m_placementFile.empty() &&
        !m_window->getPlacement().save(m_placementFile)) {
        eng::log("kobeta: could not keep the window's place in '%s'", m_placementFile.c_str());
    }
}

uint64_t GameLoop::getPresentedFrames() const {
    return m_window ? m_window->getPresentedFrames() : 0;
}

// Takes design coordinates, so a point in pixels must go through pixelToDesign() first. It enters
// by the same dispatcher as the window's own touches.
void GameLoop::touchBegan(const eng::Vec2& point) {
    eng::EventDispatcher::getInstance().dispatchTouchBegan(kTouchId, point);
}

void GameLoop::touchEnded(const eng::Vec2& point) {
    eng::EventDispatcher::getInstance().dispatchTouchEnded(kTouchId, point);
}

// Needs a successful open(): with no window the headless runtime is used without a test.
const eng::GLView& GameLoop::getGLView() const {
    return m_window ? m_window->getGLView() : m_headless->getGLView();
}

eng::Vec2 GameLoop::pixelToDesign(const eng::Vec2& pixel) const {
    return getGLView().convertToDesign(pixel);
}

// Sends the release alone, with no key press before it.
void GameLoop::keyBack() {
    eng::EventDispatcher::getInstance().dispatchKeyReleased(eng::KeyCode::Back);
}

// False without a window, which is why the launcher picks the offscreen GL mode when a headless
// run wants screenshots.
bool GameLoop::saveScreenshot(const std::string& path) const {
    return m_window && m_window->saveScreenshot(path);
}

int GameLoop::getDrawCallCount() const {
    return m_renderer ? m_renderer->getDrawCallCount() : 0;
}
