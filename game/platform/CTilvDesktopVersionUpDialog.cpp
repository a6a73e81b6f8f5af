#include "game/platform/CTilvDesktopVersionUpDialog.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "game/app/BuildConfig.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvLocalize.h"

namespace {

constexpr const char* kScreenName = "ModalVersionUp";
// The store page of the version the remote document announces.
constexpr const char* kStorePage = BuildConfig::kStoreUrlAndroid;
// Over the top menu, where it usually comes up: the text between the title and the mode row, the
// two items between that row and the lower one; the panel dims the whole window behind them.
constexpr float kTextPosY = 0.62f;
constexpr float kItemPosY = 0.33f;
constexpr const char* kWaitKey = "versionUpDialogWait";
// Apart from the items 400 and 401, as in the two-choice review request.
constexpr int kPanelTag = 402;
// The identity the waiting step is scheduled under.
const int g_waitTarget = 0;

eng::Scheduler* scheduler() {
    return eng::Director::getInstance()->getScheduler();
}

}  // namespace

void CTilvDesktopVersionUpDialog::request() {
    if (canShowNow()) {
        show();
        return;
    }
    if (isPending()) {
        return;
    }
    scheduler()->schedule(
        [](float) {
            if (canShowNow()) {
                cancelPending();
                show();
            }
        },
        &g_waitTarget, 0.0f, eng::StepScheduler::kRepeatForever, 0.0f, false, kWaitKey);
}

bool CTilvDesktopVersionUpDialog::isPending() {
    return scheduler()->isScheduled(kWaitKey, &g_waitTarget);
}

void CTilvDesktopVersionUpDialog::cancelPending() {
    scheduler()->unschedule(kWaitKey, &g_waitTarget);
}

bool CTilvDesktopVersionUpDialog::canShowNow() {
    // Taking the dialog slot from another dialog would leave that one on screen, deaf.
    const CTilvGameManager& session = CTilvGameManager::GetInstance();
    return eng::Director::getInstance()->getRunningScene() != nullptr && !session.m_currentModal &&
           session.m_state == CTilvGameManager::kGameStateIdle;
}

void CTilvDesktopVersionUpDialog::show() {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    auto* dialog = new CTilvDesktopVersionUpDialog();
    dialog->initParam(kTag);
    dialog->autorelease();
    CTilvCommonNative::sendScreenGoogleAnalytics(kScreenName);
    dialog->entryMenuText(CTilvLocalize::getString(kTextKey, kTextKey), kTextPosY,
                          l.m_menuTextHeight, CTilvDefine::getInstance()->m_menuTextFontSize);
    dialog->addMenuItem(at(l.m_modalItemLeftX, kItemPosY), kIndexStore, "icon_circle-outline.png",
                        nullptr);
    dialog->addMenuItem(at(l.m_modalItemRightX, kItemPosY), kIndexClose, "icon_multiply-2.png",
                        nullptr);
    const eng::Vec2 size = at(1.0f, 1.0f);
    dialog->addPanel(kPanelTag, at(0.5f, 0.5f), eng::Size(size.x, size.y));
    CTilvMenuFlow::showModal(dialog);
}

void CTilvDesktopVersionUpDialog::hit(const eng::Vec2& /*position*/, int index,
                                      CTilvCircle* /*circle*/) {
    if (index != kIndexStore && index != kIndexClose) {
        return;
    }
    CTilvSound::GetInstance().playSeOk();
    if (index == kIndexStore) {
        CTilvCommonNative::openUrl(kStorePage);
    }
    close();
}

void CTilvDesktopVersionUpDialog::close() {
    if (menuState == kMenuStateClosing) {
        return;
    }
    removeChildByTag(kPanelTag);
    slideOut();
    CTilvMenuFlow::releaseModal(this);
}
