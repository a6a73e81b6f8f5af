#include "tests/game/fakes/CircleSceneTestBase.h"

#include <memory>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Rand48.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/services/UserDefault.h"
#include "engine/services/UserDefaultBackend.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvScore.h"
#include "game/menus/CTilvTutorialManager.h"

void CircleSceneTestBase::SetUp() {
    eng::UserDefault::getInstance().setBackend(std::make_unique<eng::MemoryUserDefaultBackend>());
    auto& files = eng::FileUtils::getInstance();
    files.setResourceRoot(KOBETA_ASSET_DIR);
    files.setSearchPaths({"font", "image", "image/BG", "image/button", "particle"});
    files.setSearchResolutionsOrder({"hd"});
    eng::TextureCache::getInstance().removeAllTextures();
    eng::FontCache::getInstance().removeAllFonts();

    auto* director = eng::Director::getInstance();
    director->reset();
    director->setVisibleRect(eng::Rect(0, 0, 320, 568));
    director->setWinSize(eng::Size(320, 568));
    director->setContentScaleFactor(2.0f);
    scene = eng::Scene::create();
    director->runWithScene(scene.get());

    eng::Rand48::shared().seed48(1);
    CTilvTutorialManager::GetInstance().init();
    auto& session = CTilvGameManager::GetInstance();
    session.m_conbo = 0;
    session.m_conboTime = 0.0f;
    auto& score = CTilvScore::GetInstance();
    score.m_score = 0;
    score.m_displayScore = 0;
    score.m_addStep = 0;
    m_clockFrames = 0;
}

void CircleSceneTestBase::TearDown() {
    scene = nullptr;
    eng::Director::getInstance()->reset();
    eng::FontCache::getInstance().removeAllFonts();
    eng::TextureCache::getInstance().removeAllTextures();
    auto& files = eng::FileUtils::getInstance();
    files.setSearchPaths({});
    files.setSearchResolutionsOrder({});
    files.setResourceRoot("");
    CTilvTutorialManager::GetInstance().init();
    eng::AutoreleasePool::getInstance().clear();
}

void CircleSceneTestBase::frames(int count) {
    for (int i = 0; i < count; ++i) {
        eng::Director::getInstance()->mainLoop(kFrame);
        ++m_clockFrames;
    }
}

void CircleSceneTestBase::runUntil(float seconds) {
    const int target = static_cast<int>(std::lround(seconds * 60.0f)) + 1;
    if (target > m_clockFrames) {
        frames(target - m_clockFrames);
    }
}
