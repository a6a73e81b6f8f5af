/*
 * Shows a numbered notice with two choices and remembers in the save that the player has had it.
 * isInfomation compares the saved number with the current one to tell whether the notice is due,
 * and create builds it from a title, the numbered text, the two items and a panel. A tap on either
 * item reaches hit, which closes the notice, hands over to a new top menu and, for the rate item,
 * opens the store page after a delay. The saved number must be written before the top menu is
 * built.
 */
#include "game/menus/CTilvMenuInfomation.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/BuildConfig.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuLinks.h"
#include "game/menus/CTilvModalNode.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"

namespace {

constexpr const char* kTitle = "INFOMATION";
constexpr const char* kScreenName = "CTilvMenuInfomation";
constexpr const char* kStorePage = BuildConfig::kStoreUrlAndroid;
constexpr int kAchievementFirstGame = 1;

int noticeNumber() {
    return CTilvDefine::getInstance()->m_infomationNumber;
}

}  // namespace

// The number is part of the key, so a new notice needs its own string: number 3 looks up
// "Infomation_3".
std::string CTilvMenuInfomation::textKey() {
    return "Infomation_" + std::to_string(noticeNumber());
}

bool CTilvMenuInfomation::isInfomation() {
    // Returns before the save is touched, so the notice can still come due if the language is
    // Japanese on a later call.
    if (!CTilvLocalize::isJapanese()) {
        return false;
    }
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    // Only equality counts as seen: with 2 saved and 3 current the notice is due again, provided a
    // first game is recorded.
    if (save.getInfomationVersionNumber() == noticeNumber()) {
        return false;
    }
    if (save.getAchievementsEnable(kAchievementFirstGame)) {
        return true;
    }
    // The notice tells players who played an older version what is new; a new player never
    // gets it, now or later.
    save.setInfomationVersionNumber(noticeNumber());
    return false;
}

CTilvMenuInfomation* CTilvMenuInfomation::create(int tag) {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    const CTilvDefine& d = *CTilvDefine::getInstance();
    auto* menu = new CTilvMenuInfomation();
    menu->initParam(tag);
    menu->autorelease();
    CTilvCommonNative::sendScreenGoogleAnalytics(kScreenName);
    menu->entryMenuTitle(kTitle, l.m_infoTitleY);
    const std::string key = textKey();
    menu->entryMenuText(CTilvLocalize::getString(key.c_str(), key.c_str()), l.m_infoTextY,
                        l.m_infoTextHeight, d.m_menuTextFontSize);
    menu->addMenuItem(at(l.m_modalItemLeftX, l.m_infoItemY), kIndexRate, "icon_circle-outline.png",
                      "Rate");
    menu->addMenuItem(at(l.m_modalItemRightX, l.m_infoItemY), kIndexBack, "icon_multiply-2.png",
                      "Back");
    // The dialog panel over the whole window, under the items.
    const eng::Vec2 window = at(1.0f, 1.0f);
    // Tag 402 lies in the item range as index 2, which hit ignores, so the panel can't act as a
    // choice.
    menu->addChild(
        CTilvModalNode::entryPanel(kTagPanel, at(0.5f, 0.5f), eng::Size(window.x, window.y)), -1);
    return menu;
}

void CTilvMenuInfomation::hit(const eng::Vec2& /*position*/, int index, CTilvCircle* /*circle*/) {
    if (index != kIndexRate && index != kIndexBack) {
        return;
    }
    // Must come before topMenu(): close saves the notice number, and building a top menu asks
    // isInfomation, which would otherwise still find the notice due.
    close();
    CTilvMenuFlow::passControl(this, CTilvMenuLinks::topMenu());
    if (index == kIndexRate) {
        jumpUrl(CTilvDefine::getInstance()->m_infoJumpDelay, kStorePage);
    }
}

void CTilvMenuInfomation::close() {
    CTilvSound::GetInstance().playSeOk();
    slideOut();
    // Written only here once the notice is showing, so it stays due until one of the two items is
    // tapped.
    CTilvSaveData::GetInstance().setInfomationVersionNumber(noticeNumber());
}

void CTilvMenuInfomation::jumpUrl(float delay, const std::string& address) {
    // On the running scene, not on the notice: the notice removes itself once its circles have
    // left, and the page must open even if that comes first.
    eng::Node* runner = eng::Director::getInstance()->getRunningScene();
    if (runner == nullptr) {
        runner = this;
    }
    // The lambda copies the address, because the caller's string, here a temporary made from
    // kStorePage, is gone by the time the delay ends.
    runner->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::CallFunc::create([address] { CTilvCommonNative::openUrl(address); })}));
}
