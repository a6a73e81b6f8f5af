#include "game/menus/CTilvMenuRoutes.h"

#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuGameOver.h"
#include "game/menus/CTilvMenuStart.h"
#include "game/menus/CTilvModalPause.h"
#include "game/menus/CTilvTutorialStages.h"

void CTilvMenuRoutes::install() {
    CTilvGameManager::MenuRoutes& routes = CTilvGameManager::menuRoutes();
    routes.startMenu = [] { return CTilvMenuStart::create(CTilvMenuNode::kTagMenu); };
    routes.pauseModal = [] { return CTilvModalPause::create(CTilvGameTypes::kTagModalPause); };
    routes.gameOverMenu = [] { return CTilvMenuGameOver::create(CTilvMenuNode::kTagMenu); };
    CTilvTutorialStages::install();
}
