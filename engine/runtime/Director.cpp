/*
 * Switches scenes and runs each frame in two halves: a step that updates the scheduler and a draw
 * that calls the hook. Both work only while animating. The constructor makes the scheduler and the
 * action manager and registers them as the current ones, which happens at the first getInstance
 * call.
 */
#include "engine/runtime/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Scene.h"

namespace eng {

Director* Director::getInstance() {
    // Never destroyed: nodes held by other singletons reach the scheduler and
    // the action manager from their destructors at exit.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()) {
    m_scheduler->setActionManager(m_actionManager.get());
    // Every node runs its actions and steps here.
    ActionRunner::setCurrent(m_actionManager.get());
    StepScheduler::setCurrent(m_scheduler.get());
}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (scene == m_runningScene.get()) {
        return;
    }
    // The local reference keeps the old scene alive through onExit and cleanup, both of which run
    // before the new scene enters.
    RefPtr<Scene> old = std::move(m_runningScene);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    m_runningScene = scene;
    if (scene) {
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    stepFrame(dt);
    drawFrame();
}

void Director::stepFrame(float dt) {
    if (m_animating) {
        m_deltaTime = dt;
        RefPtr<Scene> scene = m_runningScene;  // a step may replace the scene
        m_scheduler->update(dt);
        ++m_totalFrames;
    }
    AutoreleasePool::getInstance().clear();
}

void Director::drawFrame() {
    if (m_animating && m_drawHook && m_runningScene) {
        // Holds the scene for the whole call, in case the hook replaces the running one.
        RefPtr<Scene> scene = m_runningScene;
        m_drawHook(scene.get());
    }
    AutoreleasePool::getInstance().clear();
}

void Director::reset() {
    // The scene leaves first, so steps or actions its exit callbacks add are removed by the calls
    // below.
    runWithScene(nullptr);
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    m_scheduler->setTimeScale(1.0f);
    m_drawHook = nullptr;
    DisplayMetrics::getInstance().reset();
    m_animationInterval = 1.0f / 60.0f;
    m_deltaTime = 0.0f;
    m_totalFrames = 0;
    m_animating = true;
    m_endRequested = false;
    AutoreleasePool::getInstance().clear();
}

}  // namespace eng
