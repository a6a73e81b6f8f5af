/*
 * Shows the "+1" dialog and lifts the lock on Try Mode once the host reports success. create
 * builds the dialog and shows it, and a delayed action then asks the host for its button. From
 * there update polls the host's success flag, while hit handles the player giving up. Both end in
 * close, which does nothing on a dialog already closing.
 */
#include "game/menus/CTilvModalPlusOneLock.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuTop.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"

namespace {
// The review request's screen name: both dialogs ask for a social action.
constexpr const char* kScreenName = "ModalShareReviewLock";
constexpr const char* kTextKey = "common_modal_message09";
constexpr int kPanelTag = 401;
constexpr int kPlusOneDone = 1;
}  // namespace

CTilvModalPlusOneLock* CTilvModalPlusOneLock::create() {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    auto* modal = new CTilvModalPlusOneLock();
    modal->initParam(kTag);
    modal->autorelease();
    CTilvCommonNative::sendScreenGoogleAnalytics(kScreenName);
    // A "+1" given on an earlier visit must not open Try Mode by itself.
    CTilvCommonNative::setPlusOneSuccess(0);
    modal->entryMenuText(CTilvLocalize::getString(kTextKey, kTextKey), l.m_plusOneTextY,
                         l.m_menuTextHeight, CTilvDefine::getInstance()->m_menuTextFontSize);
    modal->addMenuItem(at(l.m_menuCenterPosX, l.m_plusOneItemY), kIndexClose, "icon_multiply-2.png",
                       nullptr);
    modal->panelTag = kPanelTag;
    const eng::Vec2 size = at(1.0f, l.m_plusOnePanelHeight);
    modal->addPanel(modal->panelTag, at(0.5f, l.m_plusOnePanelPosY), eng::Size(size.x, size.y));
    CTilvMenuFlow::showModal(modal);
    modal->runAction(eng::Sequence::create(
        {eng::DelayTime::create(CTilvDefine::getInstance()->m_plusOneButtonDelay),
         eng::CallFunc::create([modal] { modal->showPlusOneButton(); })}));
    return modal;
}

void CTilvModalPlusOneLock::showPlusOneButton() {
    // A dialog closed within its first second never shows the button.
    if (menuState == kMenuStateClosing) {
        return;
    }
    CTilvCommonNative::setPlusOneButton();
}

// The closing test comes first because nothing here resets the success flag, and a 1 left standing
// would unlock and rebuild the menu again on later frames. The lock is lifted before openTopMenu,
// so the new menu can come up with Try Mode open.
void CTilvModalPlusOneLock::update(float /*dt*/) {
    if (menuState == kMenuStateClosing || CTilvCommonNative::getPlusOneSuccess() != kPlusOneDone) {
        return;
    }
    CTilvSaveData::GetInstance().setPlusOneLockEnable(false);
    openTopMenu();
    close();
}

void CTilvModalPlusOneLock::hit(const eng::Vec2& /*position*/, int index, CTilvCircle* /*circle*/) {
    if (index != kIndexClose) {
        return;
    }
    close();
    CTilvSound::GetInstance().playSeOk();
}

// The cast gives null for an empty slot or another kind of menu. Nothing is closed then, and the
// new top menu still takes over from whatever was current.
void CTilvModalPlusOneLock::openTopMenu() {
    CTilvMenuNode* current = CTilvGameManager::GetInstance().m_currentMenu.get();
    if (auto* top = dynamic_cast<CTilvMenuTop*>(current);
        top != nullptr && top->menuState != kMenuStateClosing) {
        top->close();
    }
    CTilvMenuFlow::passControl(current, CTilvMenuTop::create(kTagMenu));
}

void CTilvModalPlusOneLock::close() {
    if (menuState == kMenuStateClosing) {
        return;
    }
    // The host's button is not one of this dialog's items, so slideOut would leave it standing; it
    // needs its own call.
    CTilvCommonNative::deletePlusOneButton();
    removeChildByTag(panelTag);
    slideOut();
    CTilvMenuFlow::releaseModal(this);
}
