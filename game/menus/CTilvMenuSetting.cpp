/*
 * Builds the Preferences screen from a table and sends each tapped item to its destination. The
 * item index ties the parts together: it selects the row in kItems, the place on screen, the tag
 * and the case in hit(). Back and the panel items go through leaveFor(), which closes this menu
 * and passes control on. The tutorial item closes the menu without a successor, and the web items
 * leave it open.
 */
#include "game/menus/CTilvMenuSetting.h"

#include "game/app/BuildConfig.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuLinks.h"
#include "game/menus/CTilvMenuSettingAutoAjust.h"
#include "game/menus/CTilvMenuSettingNotification.h"
#include "game/menus/CTilvMenuSettingNumInputFormation.h"
#include "game/menus/CTilvMenuSettingSingleHand.h"
#include "game/menus/CTilvMenuSettingSound.h"
#include "game/menus/CTilvMenuSettingVisual.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvLocalize.h"
#include "game/widgets/CTilvCircle.h"

namespace {

// One row per item. The caption is a localisation key, looked up when the screen is built, not the
// text itself. A row's position in the table must match the item's index in the enum, or an item
// would show another one's icon and caption.
struct Item {
    const char* icon;
    const char* captionKey;
};

// By item index: Back, then the grid in order.
constexpr Item kItems[CTilvMenuSetting::kIndexLast + 1] = {
    {"icon_arrow-30_rev.png", "Back"},     {"icon_headphones.png", "audio"},
    {"icon_picture.png", "visual"},        {"icon_filled-flag.png", "notification"},
    {"icon_0.png", "NumInputFormation"},   {"icon_settings-4.png", "AutoAjust"},
    {"icon_settings-4.png", "SingleHand"}, {"icon_message-outline.png", "Contact_us"},
    {"icon_info-2.png", "Credits"},        {"icon_domain.png", "Web"},
    {"icon_book.png", "how_to_play"},
};

constexpr const char* kTitleKey = "title_Preferences";
constexpr const char* kBgIcon = "iconBg_settings-4.png";

}  // namespace

CTilvMenuSetting* CTilvMenuSetting::create(int tag) {
    auto* menu = new CTilvMenuSetting();
    menu->initParam(tag);
    menu->autorelease();
    CTilvAd::GetInstance().hide();
    CTilvCommonNative::sendScreenGoogleAnalytics("MenuSetting");
    menu->build();
    return menu;
}

// Fills the grid row by row. With 3 columns, for example, k = 4 gives column 4 % 3 = 1 and row 4 /
// 3 = 1, one step along in x and one step down in y from the first item. The column count is a
// divisor, so the layout must never set it to 0.
eng::Vec2 CTilvMenuSetting::gridPosition(int k) {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    const int column = k % l.m_settingGridColumns;
    const int row = k / l.m_settingGridColumns;
    return at(l.m_settingGridX + l.m_settingGridStepX * static_cast<float>(column),
              l.m_settingGridY - l.m_settingGridStepY * static_cast<float>(row));
}

void CTilvMenuSetting::build() {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    const CTilvDefine& d = *CTilvDefine::getInstance();
    // Back sits apart at the usual button position, so the grid starts one index later: item 1
    // takes grid slot 0 and item 10 takes slot 9. The tag kTagItemFirst + index is what hit()
    // later turns back into the index.
    for (int index = 0; index <= kIndexLast; ++index) {
        const eng::Vec2 position = index == kIndexBack ? at(l.m_menuBackPosX, l.m_menuButtonPosY)
                                                       : gridPosition(index - 1);
        CTilvCircle* item = entryMenuItem(true, position, kTagItemFirst + index);
        addChild(item);
        item->setChildSprite(kItems[index].icon);
        const char* key = kItems[index].captionKey;
        item->setSubLabel(CTilvLocalize::getString(key, key), d.m_settingCaptionScale,
                          d.m_menuCaptionWidth, d.m_menuCaptionHeight, d.m_menuCaptionFontSize);
    }
    entryMenuTitle(CTilvLocalize::getString(kTitleKey, kTitleKey), l.m_menuTitleY);
    addChild(entryMenuBgIcon(kBgIcon, at(0.5f, 0.5f)), 0);
}

void CTilvMenuSetting::update(float /*dt*/) {
    if (!CTilvMenuFlow::backRequested(this)) {
        return;
    }
    // The same order as leaveFor(): sound, slide-out, handover. Unlike close(), this path makes no
    // further call to hide the banner, which create() has already hidden.
    CTilvSound::GetInstance().playSeOk();
    slideOut();
    CTilvMenuFlow::passControl(this, CTilvMenuLinks::topMenu());
}

void CTilvMenuSetting::close() {
    CTilvSound::GetInstance().playSeOk();
    slideOut();
    CTilvAd::GetInstance().hide();
}

// `next` is an argument, so it is fully built before this menu starts to close. For a setting
// panel this means its screen name is reported before the OK sound plays and this menu slides out.
void CTilvMenuSetting::leaveFor(CTilvMenuNode* next) {
    close();
    CTilvMenuFlow::passControl(this, next);
}

void CTilvMenuSetting::hit(const eng::Vec2& /*position*/, int index, CTilvCircle* circle) {
    // The item's own tag decides, as the grid was built by tags.
    const int item = circle != nullptr ? circle->getTag() - kTagItemFirst : index;
    // A circle tagged kTagItemFirst + 4 gives item 4, whatever `index` says; `index` counts only
    // when there is no circle. A value outside the enum ends in the default case and does nothing.
    switch (item) {
        case kIndexBack:
            leaveFor(CTilvMenuLinks::topMenu());
            break;
        case kIndexSound:
            leaveFor(CTilvMenuSettingSound::create(kTagMenu));
            break;
        case kIndexVisual:
            leaveFor(CTilvMenuSettingVisual::create(kTagMenu));
            break;
        case kIndexNotification:
            leaveFor(CTilvMenuSettingNotification::create(kTagMenu));
            break;
        case kIndexFormation:
            leaveFor(CTilvMenuSettingNumInputFormation::create(kTagMenu));
            break;
        case kIndexAutoAjust:
            leaveFor(CTilvMenuSettingAutoAjust::create(kTagMenu));
            break;
        case kIndexSingleHand:
            leaveFor(CTilvMenuSettingSingleHand::create(kTagMenu));
            break;
        case kIndexContact:
            // The web pages open over the game; the menu stays as it is behind the browser.
            CTilvSound::GetInstance().playSeNumberPush(item, false);
            CTilvCommonNative::openUrl(BuildConfig::kContactFormUrl);
            break;
        case kIndexCredits:
            CTilvSound::GetInstance().playSeNumberPush(item, false);
            CTilvCommonNative::openUrl(BuildConfig::kCreditsUrl);
            break;
        case kIndexWeb:
            CTilvSound::GetInstance().playSeNumberPush(item, false);
            CTilvCommonNative::sendEventGoogleAnalytics("click", "MenuTop", "web", 0);
            CTilvCommonNative::openUrl(BuildConfig::kWebContactUrl);
            break;
        case kIndexHowToPlay:
            close();
            // No menu follows here, so passControl() is not used. The session's reference to the
            // current menu is dropped before the tutorial starts, so startTutorial() does not find
            // this closing menu still registered as the current one.
            CTilvGameManager::GetInstance().m_currentMenu.reset();
            CTilvTutorialManager::GetInstance().startTutorial();
            break;
        default:
            break;
    }
}
