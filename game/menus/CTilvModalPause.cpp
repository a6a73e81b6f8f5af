#include "game/menus/CTilvModalPause.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvReplayRecorder.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuStart.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/widgets/CTilvCircle.h"

namespace {
constexpr float kItemY = 0.6f;
constexpr float kResumeX = 0.3f;
constexpr float kFinishX = 0.7f;

eng::Scheduler* scheduler() {
    return eng::Director::getInstance()->getScheduler();
}
}  // namespace

CTilvModalPause* CTilvModalPause::create(int tag) {
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    // A pause in the first seconds of a game sends the START! title away at once.
    if (auto* start = dynamic_cast<CTilvMenuStart*>(session.m_currentMenu.get());
        start != nullptr && start->menuState != kMenuStateClosing) {
        start->close();
    }
    auto* modal = new CTilvModalPause();
    modal->initParam(tag);
    modal->autorelease();
    CTilvCommonNative::sendScreenGoogleAnalytics("ModalPause");
    // The dialog opens at normal speed even while a menu opening was being skipped.
    modal->savedTimeScale = scheduler()->getTimeScale();
    scheduler()->setTimeScale(1.0f);
    modal->addMenuItem(at(kResumeX, kItemY), kIndexResume, "icon_play.png", "Game_resumed");
    modal->addMenuItem(at(kFinishX, kItemY), kIndexFinish, "icon_multiply-2.png", "Game_finished");
    modal->panelTag = 402;
    modal->addPanel(modal->panelTag, at(0.5f, 0.5f), eng::Size(at(1.0f, 1.0f).x, at(1.0f, 1.0f).y));
    CTilvAd::GetInstance().showMiddleBanner();
    return modal;
}

void CTilvModalPause::hit(const eng::Vec2& /*position*/, int index, CTilvCircle* circle) {
    CTilvAd::GetInstance().hideMiddleBanner();
    if (circle == nullptr || !circle->discVariant) {
        return;
    }
    choose(index);
}

void CTilvModalPause::backKey() {
    if (menuState == kMenuStateClosing) {
        return;
    }
    // A recorded game replays touches only: Back there is the tap of the resume item, taken
    // or not as a tap would be.
    if (CTilvReplayRecorder::GetInstance().isRecording()) {
        if (const eng::Node* resume = getChildByTag(kTagItemFirst + kIndexResume)) {
            const eng::Vec2 at = resume->getWorldPosition();
            CTilvGameManager::GetInstance().touchBegan(at);
            CTilvGameManager::GetInstance().touchEnded(at);
        }
        return;
    }
    CTilvAd::GetInstance().hideMiddleBanner();
    choose(kIndexResume);
}

void CTilvModalPause::choose(int index) {
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    CTilvSound::GetInstance().playSeOk();
    // The panel goes at the tap; only the items slide away.
    removeChildByTag(panelTag);
    scheduler()->setTimeScale(savedTimeScale);
    slideOut();
    CTilvMenuFlow::releaseModal(this);
    session.setPause(true);
    if (index == kIndexFinish) {
        session.toEndActiveGame(false);
    }
}
