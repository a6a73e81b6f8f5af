/*
 * Fills two shared tables, the session's menu routes and the menu links, with small factories, and
 * installs the tutorial stages. No screen is built at this point: each factory makes a new one
 * whenever it is called. Screens can therefore open one another through the tables without
 * including each other's classes, as the setting panels do to get back to the settings menu.
 */
#include "game/menus/CTilvMenuRoutes.h"

#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuGameOver.h"
#include "game/menus/CTilvMenuLinks.h"
#include "game/menus/CTilvMenuMode.h"
#include "game/menus/CTilvMenuRank.h"
#include "game/menus/CTilvMenuSetting.h"
#include "game/menus/CTilvMenuSound.h"
#include "game/menus/CTilvMenuStart.h"
#include "game/menus/CTilvMenuTop.h"
#include "game/menus/CTilvModalPause.h"
#include "game/menus/CTilvModalPlusOneLock.h"
#include "game/menus/CTilvModalShareReviewLock.h"
#include "game/menus/CTilvTutorialStages.h"

void CTilvMenuRoutes::install() {
    CTilvGameManager::MenuRoutes& routes = CTilvGameManager::menuRoutes();
    // The tag is fixed here, so callers pass none. The full-screen menus in both tables share
    // kTagMenu, while the pause dialog has a tag of its own.
    routes.startMenu = [] { return CTilvMenuStart::create(CTilvMenuNode::kTagMenu); };
    routes.pauseModal = [] { return CTilvModalPause::create(CTilvGameTypes::kTagModalPause); };
    routes.gameOverMenu = [] { return CTilvMenuGameOver::create(CTilvMenuNode::kTagMenu); };
    CTilvTutorialStages::install();

    CTilvMenuLinks::Table& links = CTilvMenuLinks::table();
    links.topMenu = [] { return CTilvMenuTop::create(CTilvMenuNode::kTagMenu); };
    links.practiceMenu = [] { return CTilvMenuMode::create(CTilvMenuNode::kTagMenu); };
    links.tryMenu = [] { return CTilvMenuRank::create(CTilvMenuNode::kTagMenu); };
    links.soundMenu = [] { return CTilvMenuSound::create(CTilvMenuNode::kTagMenu); };
    links.plusOneModal = [] { return CTilvModalPlusOneLock::create(); };
    // CTilvMenuSettingPanel::canGoBack() tests this entry. Until it is set, the setting panels
    // ignore both their Back item and the Back key.
    links.settingMenu = [] { return CTilvMenuSetting::create(CTilvMenuNode::kTagMenu); };
    links.reviewLockModal = [](bool review) { return CTilvModalShareReviewLock::create(review); };
}
