/*
 * Sets up the engine and the game's services at launch, then pauses and resumes them as the
 * application leaves and regains the foreground. Construction installs the setting effects and
 * menu routes before it initialises the game manager. Launch then fixes the design area, the asset
 * lookup and the frame interval before it builds and runs the main scene. The two background
 * handlers mirror each other on animation, music and local notifications, and share state with the
 * rest of the game through singletons.
 */
#include "game/app/CTilvApplication.h"

#include "engine/core/Rect.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"
#include "game/app/CTilvMainScene.h"
#include "game/app/CTilvSettingEffects.h"
#include "game/menus/CTilvMenuRoutes.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvGameTimer.h"
#include "game/gameplay/CTilvLife.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/platform/CTilvPushService.h"
#include "game/settings/CTilvLocalize.h"

namespace {
constexpr float kHdMinimumFrameHeight = 640.0f;
constexpr float kHdContentScaleFactor = 2.0f;
constexpr float kSdContentScaleFactor = 1.0f;
}  // namespace

eng::ResolutionChoice CTilvApplication::chooseResolution(const eng::Size& framePixels) {
    // The bound is inclusive: a height of 640 gives "hd" at 2.0, while 639 gives "sd" at 1.0.
    if (framePixels.height >= kHdMinimumFrameHeight) {
        return {"hd", kHdContentScaleFactor};
    }
    return {"sd", kSdContentScaleFactor};
}

CTilvApplication::CTilvApplication() {
    CTilvSettingEffects::install();
    CTilvMenuRoutes::install();
    CTilvGameManager::GetInstance().init();
}

CTilvApplication::~CTilvApplication() = default;

bool CTilvApplication::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    CTilvCommonNative::setLocalizeJapanese(CTilvLocalize::isJapanese());

    // Show-all: the whole design area is visible, scaled uniformly, with bars.
    const eng::Size frame = director->getFrameSize();
    director->setVisibleRect(eng::Rect(eng::Vec2(), kDesignResolution));
    director->setWinSize(kDesignResolution);

    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchPaths({"font", "image", "image/BG", "image/button", "image", "particle",
                          "Shaders", "sound", "adx"});

    CTilvSound::GetInstance().init();
    CTilvAd::GetInstance().loadInterstitialAd();
    CTilvAd::GetInstance().loadWallAd();

    // The choice needs the real frame size read above; the design height of 568 is below 640 and
    // would select "sd" on every screen. Directory and scale factor come from one result, so they
    // must be applied together.
    const eng::ResolutionChoice resolution = chooseResolution(frame);
    director->setContentScaleFactor(resolution.contentScaleFactor);
    files.setSearchResolutionsOrder({resolution.directory});

    director->setAnimationInterval(kFrameInterval);

    eng::Scene* scene = CTilvMainScene::scene();
    CTilvPushService::registerAtLaunch();
    director->runWithScene(scene);
    return true;
}

void CTilvApplication::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    CTilvLife::GetInstance().setLocalNotification();
    CTilvSound::GetInstance().pauseBackgroundMusic();
}

void CTilvApplication::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    CTilvSound::GetInstance().resumeBackgroundMusic();
    CTilvCommonNative::clearLocalNotifications();
    CTilvCommonNative::clearBadge();
    CTilvCommonNative::loginGameCenter();
    CTilvGameManager& manager = CTilvGameManager::GetInstance();
    // In any state but active, the timer's value is overwritten with the leave time, so whatever
    // it held before is lost.
    if (manager.m_state != CTilvGameManager::kGameStateActive) {
        // Only a game in play keeps its time across a trip to the background.
        CTilvGameTimer::GetInstance().m_time =
            static_cast<float>(CTilvLife::GetInstance().getLeaveTime());
    }
    manager.m_isForeground = true;
}
