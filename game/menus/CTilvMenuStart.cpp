/*
 * Shows a title at the beginning of a game and sends it away after m_startMenuTime. create arms
 * the timer, hides the ad and loads an interstitial; update adds up frame times until the limit,
 * then clears startRunning so that the ending runs once.
 */
#include "game/menus/CTilvMenuStart.h"

#include "game/app/CTilvDefine.h"
#include "game/gameplay/CTilvLife.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvCommonNative.h"

namespace {
constexpr float kTitleY = 0.65f;
}  // namespace

CTilvMenuStart* CTilvMenuStart::create(int tag) {
    auto* menu = new CTilvMenuStart();
    menu->initParam(tag);
    menu->autorelease();
    CTilvCommonNative::sendScreenGoogleAnalytics("GameMain");
    // During the tutorial there is no title and no startOverView, but the timer still runs and
    // endView is still called when it expires.
    if (!CTilvTutorialManager::GetInstance().tutorialRunning) {
        menu->entryMenuTitle("START!", kTitleY);
        CTilvLife::GetInstance().startOverView();
    }
    menu->startElapsed = 0.0f;
    menu->startRunning = true;
    CTilvAd::GetInstance().hide();
    CTilvAd::GetInstance().loadInterstitialAd();
    return menu;
}

void CTilvMenuStart::update(float dt) {
    if (!startRunning) {
        return;
    }
    startElapsed += dt;
    if (startElapsed >= CTilvDefine::getInstance()->m_startMenuTime) {
        startRunning = false;
        // A pause in the first seconds has sent the title away already.
        if (menuState != kMenuStateClosing) {
            slideOut();
        }
        CTilvLife::GetInstance().endView();
    }
}
