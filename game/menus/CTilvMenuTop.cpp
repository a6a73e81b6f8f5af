/*
 * Builds the home menu and routes its taps to the other menus. create has three outcomes: the
 * information notice, a menu with just the tutorial item, or the full menu. hit repeats the
 * tutorial check because the tutorial and practice items share index 0. Leaving for another menu
 * goes through close and then passControl, while update runs the clock that delays the rank
 * display and listens for Back. The clock and the first-visit flag are globals, shared by
 * successive menus.
 */
#include "game/menus/CTilvMenuTop.h"

#include "engine/runtime/Director.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvLife.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuInfomation.h"
#include "game/menus/CTilvMenuLinks.h"
#include "game/menus/CTilvMenuMode.h"
#include "game/menus/CTilvMenuRank.h"
#include "game/menus/CTilvMenuSetting.h"
#include "game/menus/CTilvModalCommon.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/platform/LobiInterface.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"

namespace {

constexpr const char* kTitle = "KOBETA";
constexpr const char* kScreenName = "MenuTop";
constexpr const char* kArrowImage = "icon_arrow-135.png";
constexpr const char* kGreetingKey = "common_modal_message00";
// Achievement 0: the tutorial is finished; achievement 1: a first game is finished.
constexpr int kAchievementTutorial = 0;
constexpr int kAchievementFirstGame = 1;

// They outlive the menus: the clock of the menu shown now, and whether a full top menu has been
// built in this process (the greeting and the arrow belong to the very first one).
float g_topMenuClock = 0.0f;
bool g_topMenuShownBefore = false;

const CTilvLayout& layout() {
    return *CTilvLayout::getInstance();
}

void sendClick(const char* label) {
    CTilvCommonNative::sendEventGoogleAnalytics("click", kScreenName, label, 0);
}

}  // namespace

bool CTilvMenuTop::isTutorialFinished() {
    return CTilvSaveData::GetInstance().getAchievementsEnable(kAchievementTutorial);
}

// Clears both globals; rankShown belongs to the menu object and is not touched.
void CTilvMenuTop::resetForTests() {
    g_topMenuClock = 0.0f;
    g_topMenuShownBefore = false;
}

// The return type is the base class because the notice is a different menu. The notice is checked
// first, so when it is due neither the clock nor the question level is touched here.
CTilvMenuNode* CTilvMenuTop::create(int tag) {
    if (CTilvMenuInfomation::isInfomation()) {
        return CTilvMenuInfomation::create(tag);
    }
    auto* menu = new CTilvMenuTop();
    menu->initParam(tag);
    menu->autorelease();
    menu->rankShown = false;
    // Restarted here, so the rank delay counts from the creation of this menu and not of an
    // earlier one.
    g_topMenuClock = 0.0f;
    CTilvCommonNative::sendScreenGoogleAnalytics(kScreenName);
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    CTilvQuestion::GetInstance().initQuestionLevel(session.m_gameMode, session.m_practiceMode,
                                                   session.m_level, session.m_stageIndex);
    if (!isTutorialFinished()) {
        menu->buildTutorialOnly();
    } else {
        menu->buildFull();
    }
    return menu;
}

// The single item has index 0, the same as Practice; hit tells them apart by asking
// isTutorialFinished again.
void CTilvMenuTop::buildTutorialOnly() {
    addMenuItem(at(layout().m_menuCenterPosX, layout().m_topItemRowY), kIndexTutorial,
                "icon_book.png", "how_to_play");
    entryMenuTitle(kTitle, layout().m_topTitleY);
}

void CTilvMenuTop::buildFull() {
    const CTilvLayout& l = layout();
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    // The greeting, the arrow and the quiet ads belong to a player who has not played a game yet,
    // on the first top menu after the tutorial.
    const bool firstVisit =
        !g_topMenuShownBefore && !save.getAchievementsEnable(kAchievementFirstGame);

    CTilvCircle* practice = addMenuItem(at(l.m_topItemLeftX, l.m_topItemRowY), kIndexPractice,
                                        "icon_play.png", "Practice_Mode");
    if (firstVisit) {
        practice->setMenuArrow(kArrowImage, kArrowDirectionBottom);
    }

    CTilvCircle* tryMode = addMenuItem(at(l.m_topItemRightX, l.m_topItemRowY), kIndexTry,
                                       "icon_chess-40.png", "Try_Mode");
    // hit sets this lock when it starts the tutorial. While it holds, checkRank is not called
    // either.
    if (save.getPlusOneLockEnable()) {
        // Try Mode stays closed until the "+1".
        tryMode->setLockSprite();
        // hit decides by this flag, not by the sprite.
        tryMode->locked = true;
    } else {
        LobiInterface::checkRank();
    }

    // Settings has one place for standing alone in the bottom row and another for sharing it with
    // More Games.
    if (CTilvLocalize::isJapanese()) {
        addMenuItem(at(l.m_topItemSettingX, l.m_topItemBottomY), kIndexSetting,
                    "icon_settings-4.png", "Preferences");
        addMenuItem(at(l.m_topItemMoreGamesX, l.m_topItemBottomY), kIndexMoreGames,
                    "icon_mobile-phone-8.png", "More_Games");
    } else {
        addMenuItem(at(l.m_topItemSettingAloneX, l.m_topItemBottomY), kIndexSetting,
                    "icon_settings-4.png", "Preferences");
    }
    entryMenuTitle(kTitle, l.m_topTitleY);

    // A first visit gets the dialog in place of the ads and startView. firstVisit needs both no
    // earlier full menu in this process and no finished game, so going to the settings and back
    // already ends it.
    if (firstVisit) {
        CTilvModalCommon::create(CTilvLocalize::getString(kGreetingKey, kGreetingKey));
    } else {
        CTilvAd& ad = CTilvAd::GetInstance();
        ad.show(false);
        ad.showIconAd();
        CTilvLife::GetInstance().startView();
    }
    // Set last, since firstVisit above has to see the old value. buildTutorialOnly leaves it
    // alone, so the greeting is still due after the tutorial.
    g_topMenuShownBefore = true;
}

void CTilvMenuTop::hit(const eng::Vec2& /*position*/, int index, CTilvCircle* circle) {
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    // Until the tutorial is finished, a tap starts it whatever its index or circle.
    if (!isTutorialFinished()) {
        close();
        // No menu is current while the tutorial plays.
        session.m_currentMenu.reset();
        // Closes Try Mode for the full menu that follows, where buildFull reads this setting.
        CTilvSaveData::GetInstance().setPlusOneLockEnable(true);
        CTilvTutorialManager::GetInstance().startTutorial();
        return;
    }
    // Returns before close is reached, so this menu stays in place under the dialog.
    if (circle != nullptr && circle->locked) {
        CTilvCircle::entryAttackResume(circle);
        if (index == kIndexTry) {
            CTilvMenuLinks::plusOneModal();
        }
        return;
    }
    switch (index) {
        case kIndexPractice:
            close();
            sendClick("mode");
            menuPractice(circle, index);
            break;
        case kIndexTry:
            close();
            sendClick("rank");
            menuRanking(circle, index);
            break;
        case kIndexSetting:
            close();
            sendClick("setting");
            menuSetting(circle, index);
            break;
        case kIndexMoreGames:
            // The menu is not left here, so close is not called and the tap sound is played
            // directly.
            CTilvSound::GetInstance().playSeNumberPush(kIndexMoreGames, false);
            sendClick("wallAd");
            CTilvAd::GetInstance().showWallAd();
            break;
        default:
            break;
    }
}

void CTilvMenuTop::update(float dt) {
    g_topMenuClock += dt;
    // After the delay the rank is polled frame by frame until it is 1 or more; a 0 just means
    // another try on the next frame. rankShown then keeps it from being entered twice.
    if (!rankShown && g_topMenuClock > CTilvDefine::getInstance()->m_topRankDelay) {
        const int rank = LobiInterface::getRank();
        if (rank >= 1) {
            rankShown = true;
            // Measured against the rank the last Try Mode results saved; not saved here.
            entryDisplayRanking(rank, CTilvSaveData::GetInstance().getRank(),
                                at(layout().m_topRankPosX, layout().m_topRankPosY), g_topMenuClock);
        }
    }
    // Over the greeting or the "+1" dialog, Back does not end the game.
    if (CTilvMenuFlow::backRequested(this)) {
        eng::Director::getInstance()->end();
    }
}

// The common way out for the tutorial, Practice, Try Mode and the settings. It does not replace
// the current menu: the callers do that afterwards, through passControl or by resetting
// m_currentMenu.
void CTilvMenuTop::close() {
    CTilvSound::GetInstance().playSeOk();
    slideOut();
    CTilvLife::GetInstance().endView();
    CTilvAd::GetInstance().hideIconAd();
}

// The next menu is created as an argument, so it is built after close has run and before
// passControl gets both menus. menuRanking and menuSetting work the same way.
void CTilvMenuTop::menuPractice(CTilvCircle* /*circle*/, int /*index*/) {
    CTilvMenuFlow::passControl(this, CTilvMenuMode::create(kTagMenu));
}

void CTilvMenuTop::menuRanking(CTilvCircle* /*circle*/, int /*index*/) {
    CTilvMenuFlow::passControl(this, CTilvMenuRank::create(kTagMenu));
}

void CTilvMenuTop::menuSetting(CTilvCircle* /*circle*/, int /*index*/) {
    CTilvMenuFlow::passControl(this, CTilvMenuSetting::create(kTagMenu));
}
