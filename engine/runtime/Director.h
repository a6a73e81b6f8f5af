#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/DisplayMetrics.h"

namespace eng {

class ActionManager;
class Scene;
class Scheduler;

// Owns the running scene, the scheduler and the action manager, and runs one
// frame when the platform asks. It knows no renderer and no clock: the platform
// paces frames, measures dt and supplies drawing through the draw hook.
class Director {
public:
    static Director* getInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Makes the scene the running scene and enters it at once (onEnter, then
    // onEnterTransitionDidFinish). A scene already running exits and is cleaned up.
    void runWithScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }

    // One frame: when animating, the scheduler's update with dt (steps, then
    // actions) and then the draw hook; in every case the autorelease pool drains.
    void mainLoop(float dt);
    // The two halves of a frame, for platforms that step more often than they draw (a window
    // catching up after a late frame) or draw only some frames (headless screenshots). Each does
    // nothing but drain the autorelease pool while not animating.
    void stepFrame(float dt);
    void drawFrame();
    void setDrawHook(std::function<void(Scene*)> hook) { m_drawHook = std::move(hook); }

    // The frame loop stops while the application is in the background.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    // Asks the platform to leave its loop.
    void end() { m_endRequested = true; }
    bool isEndRequested() const { return m_endRequested; }
    // For a platform that cannot end (a web page goes back in the browser's history instead).
    void cancelEnd() { m_endRequested = false; }

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }

    // Frames run while animating, and the dt of the last one (before time scale).
    uint64_t getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }

    // The screen, kept in DisplayMetrics (where scenes and texture loading read it); these
    // forward. Set by the platform: the visible part of the design area, in design points.
    void setVisibleRect(const Rect& rect) { display().setVisibleRect(rect); }
    Size getVisibleSize() const { return display().getVisibleRect().size; }
    Vec2 getVisibleOrigin() const { return display().getVisibleRect().origin; }
    // The drawable size of the screen in pixels, set by the platform before launching.
    void setFrameSize(const Size& pixels) { display().setFrameSize(pixels); }
    Size getFrameSize() const { return display().getFrameSize(); }
    // The design size of the whole window, in design points.
    void setWinSize(const Size& size) { display().setWinSize(size); }
    Size getWinSize() const { return display().getWinSize(); }

    void setContentScaleFactor(float factor) { display().setContentScaleFactor(factor); }
    float getContentScaleFactor() const { return display().getContentScaleFactor(); }
    // The frame interval the platform should aim at, in seconds.
    void setAnimationInterval(float seconds) { m_animationInterval = seconds; }
    float getAnimationInterval() const { return m_animationInterval; }

    // Back to the state of a fresh start, for tests: the scene exits and is
    // dropped, every step and action is removed, time scale 1, counters 0, the
    // hook and sizes cleared, and the autorelease pool drained.
    void reset();

private:
    Director();
    ~Director();
    static DisplayMetrics& display() { return DisplayMetrics::getInstance(); }

    RefPtr<Scene> m_runningScene;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::function<void(Scene*)> m_drawHook;
    float m_animationInterval = 1.0f / 60.0f;
    float m_deltaTime = 0.0f;
    uint64_t m_totalFrames = 0;
    bool m_animating = true;
    bool m_endRequested = false;
};

}  // namespace eng
