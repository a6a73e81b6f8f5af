#pragma once

#include <gtest/gtest.h>

#include "engine/core/Rand48.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/widgets/CTilvBlur.h"
#include "game/widgets/CTilvLaserPatternManager.h"
#include "tests/game/fakes/BlurHostLayer.h"

// A running 320 x 568 scene on the built assets (sd images, the laser's image and particles)
// with a stand-in main layer holding the session's laser layer, the patterns initialised and the
// generator seeded, on the fresh start every test gets. Frames are 1/60 s.
class LaserTestBase : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRoot(KOBETA_ASSET_DIR);
        files.setSearchPaths({"particle", "image"});
        files.setSearchResolutionsOrder({"sd"});
        eng::Director* d = director();
        d->setVisibleRect(eng::Rect(0, 0, 320, 568));
        d->setWinSize(eng::Size(320, 568));
        m_scene = eng::Scene::create();
        d->runWithScene(m_scene.get());
        CTilvGameManager::GetInstance().init();
        m_host = BlurHostLayer::create();
        m_host->addChild(laserLayer(), 10);
        m_scene->addChild(m_host.get());
        CTilvLaserPatternManager::GetInstance().init();
        eng::Rand48::shared().seed48(1234);
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static eng::Node* laserLayer() { return CTilvGameManager::GetInstance().m_laserLayer.get(); }
    static float timeScale() { return director()->getScheduler()->getTimeScale(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director()->mainLoop(kFrame);
        }
    }
    BlurHostLayer* host() const { return m_host.get(); }
    eng::Scene* scene() const { return m_scene.get(); }

private:
    eng::RefPtr<eng::Scene> m_scene;
    eng::RefPtr<BlurHostLayer> m_host;
};
