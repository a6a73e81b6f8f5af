/*
 * Sets up the running scene and counts the frames it has run since time 0.
 */
#include "tests/game/fakes/CircleSceneTestBase.h"

#include "engine/core/Rand48.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"

void CircleSceneTestBase::SetUp() {
    auto& files = eng::FileUtils::getInstance();
    files.setResourceRoot(KOBETA_ASSET_DIR);
    files.setSearchPaths({"font", "image", "image/BG", "image/button", "particle"});
    files.setSearchResolutionsOrder({"hd"});

    auto* director = eng::Director::getInstance();
    director->setVisibleRect(eng::Rect(0, 0, 320, 568));
    director->setWinSize(eng::Size(320, 568));
    director->setContentScaleFactor(2.0f);
    scene = eng::Scene::create();
    director->runWithScene(scene.get());

    eng::Rand48::shared().seed48(1);
    m_clockFrames = 0;
}

void CircleSceneTestBase::frames(int count) {
    for (int i = 0; i < count; ++i) {
        eng::Director::getInstance()->mainLoop(kFrame);
        ++m_clockFrames;
    }
}

// For 0.5 seconds the target is 31 frames: 30 of 1/60 s plus the first, which only applies
// progress 0. The target counts from time 0, so a following runUntil(1.0) adds 30 frames, and a
// time already passed adds none.
void CircleSceneTestBase::runUntil(float seconds) {
    const int target = static_cast<int>(std::lround(seconds * 60.0f)) + 1;
    if (target > m_clockFrames) {
        frames(target - m_clockFrames);
    }
}
