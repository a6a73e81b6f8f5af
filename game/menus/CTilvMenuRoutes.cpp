#include "game/menus/CTilvMenuRoutes.h"

#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuGameOver.h"
#include "game/menus/CTilvMenuSound.h"
#include "game/menus/CTilvMenuStart.h"
#include "game/menus/CTilvMenuTop.h"
#include "game/menus/CTilvModalPause.h"
#include "game/menus/CTilvModalPlusOneLock.h"

void CTilvMenuRoutes::install() {
    CTilvGameManager::MenuRoutes& routes = CTilvGameManager::menuRoutes();
    routes.startMenu = [] { return CTilvMenuStart::create(CTilvMenuNode::kTagMenu); };
    routes.pauseModal = [] { return CTilvModalPause::create(CTilvGameTypes::kTagModalPause); };
    routes.gameOverMenu = [] { return CTilvMenuGameOver::create(CTilvMenuNode::kTagMenu); };
    routes.topMenu = [] { return CTilvMenuTop::create(CTilvMenuNode::kTagMenu); };
    routes.soundMenu = [] { return CTilvMenuSound::create(CTilvMenuNode::kTagMenu); };
    routes.plusOneModal = [] { CTilvModalPlusOneLock::create(); };
}
