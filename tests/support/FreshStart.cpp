/*
 * Puts shared state back in layers, from the top down: first the running scene, then the game's
 * singletons, then the engine services and last the loaded resources. reset is the one public
 * entry and fixes this order. The three helpers hold no state of their own; they call the reset
 * functions of the shared objects or write default values over their hooks, listeners and
 * settings. A new process-wide object that a test can change needs a line in the helper of its
 * layer, or its state carries over into the next test.
 */
#include "tests/support/FreshStart.h"

#include <memory>
#include <optional>

#include "engine/audio/AudioDevice.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "engine/input/EventDispatcher.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/Clipboard.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Language.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "engine/services/UserDefaultBackend.h"
#include "game/app/CTilvMainScene.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvEnemy.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvGameTimer.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/gameplay/CTilvReplayRecorder.h"
#include "game/gameplay/CTilvScore.h"
#include "game/gameplay/CTilvStar.h"
#include "game/menus/CTilvMenuGameOver.h"
#include "game/menus/CTilvMenuRoutes.h"
#include "game/menus/CTilvMenuTop.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/platform/CTilvDesktopPlusOneButton.h"
#include "game/platform/CTilvHostBridge.h"
#include "game/platform/CTilvLeaderboardHost.h"
#include "game/platform/CTilvShare.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvBlur.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"
#include "game/widgets/CTilvLaser.h"
#include "game/widgets/CTilvLaserPatternManager.h"

void FreshStart::reset() {
    // The scene exits first, while the game state its nodes may read on the way out is intact.
    eng::Director::getInstance()->reset();
    // Listeners go after the scene has left, so a node that unregisters itself on the way out
    // still finds its entry; whatever remains is dropped here.
    eng::EventDispatcher::getInstance().removeAllListeners();
    resetGame();
    // What the game let go of goes now, not inside the next test.
    eng::AutoreleasePool::getInstance().clear();
    resetEngineServices();
    resetEngineResources();
}

void FreshStart::resetGame() {
    CTilvGameManager::GetInstance().resetForTests();
    // Every test meets the real screens the session opens.
    CTilvMenuRoutes::install();
    CTilvMenuGameOver::resetForTests();
    CTilvMenuTop::resetForTests();
    CTilvScore::GetInstance().resetForTests();
    CTilvGameTimer::GetInstance().resetForTests();
    CTilvQuestion::GetInstance().resetForTests();
    CTilvStar::GetInstance().resetForTests();
    CTilvSound::GetInstance().resetForTests();
    CTilvInputNumber::GetInstance().resetForTests();
    CTilvLaserPatternManager::GetInstance().resetForTests();
    CTilvTutorialManager::GetInstance().init();
    CTilvBlur::GetInstance().init(nullptr);
    CTilvLaser::setLayer(nullptr);
    // Assigning a default-built Hooks replaces the whole set at once, so a hook added to the
    // struct later is covered without a new line here.
    CTilvCircle::hooks() = CTilvCircle::Hooks();
    CTilvEnemy::hooks() = CTilvEnemy::Hooks();
    CTilvSaveData::GetInstance().setChangeListener(nullptr);
    CTilvLocalize::resetForTests();
    CTilvAd::GetInstance().resetForTests();
    CTilvShare::resetForTests();
    CTilvReplayRecorder::GetInstance().resetForTests();
    CTilvLeaderboardHost::GetInstance().resetForTests();
    CTilvDesktopPlusOneButton::remove();
    CTilvDesktopPlusOneButton::setSuccess(0);
    // The host goes first, so restarting the reminder numbers calls nobody.
    CTilvHostBridge::GetInstance().unregisterAll();
    CTilvCommonNative::clearLocalNotifications();
    CTilvMainScene::setSeedOverride(std::nullopt);
    CTilvMainScene::setRemoteConfigUrl("");
}

void FreshStart::resetEngineServices() {
    eng::AudioDevice& audio = eng::AudioDevice::getInstance();
    // One finalize may not be enough to close the device, so this repeats until it reports itself
    // closed. The loop relies on finalize getting there in the end.
    while (audio.isInitialized()) {
        audio.finalize();
    }
    // Opening and closing once more also drops volumes, pitch and pause set while closed.
    audio.initializeSilent();
    audio.finalize();
    // Null takes out a client that a test has put in, which may not outlive that test.
    eng::HttpClient::setShared(nullptr);
    eng::Clipboard::setShared(nullptr);
    eng::NotificationCenter::getInstance().clear();
    // A new, empty backend replaces the old one. This runs after resetGame, so whatever the game's
    // resets may still write lands in the old store and not in the one the next test reads.
    eng::UserDefault::getInstance().setBackend(std::make_unique<eng::MemoryUserDefaultBackend>());
    eng::clearCurrentLanguageOverride();
    // A fixed seed gives each test the same sequence from the shared generator, however many
    // numbers were drawn before.
    eng::Rand48::shared().seed48(0);
    eng::setLogMuted(false);
    eng::setLogVerbose(false);
}

void FreshStart::resetEngineResources() {
    eng::ParticleSystem::resetShared();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::FontCache::getInstance().removeAllFonts();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // The caches were emptied above, so a name asked for later is not answered with an asset found
    // through the old paths.
    files.setResourceRoot("");
    files.setSearchPaths({});
    files.setSearchResolutionsOrder({});
}
