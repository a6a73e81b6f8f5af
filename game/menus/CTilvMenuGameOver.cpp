#include "game/menus/CTilvMenuGameOver.h"

// Not built yet: a bare screen that only joins the menu flow.
CTilvMenuGameOver* CTilvMenuGameOver::create(int tag) {
    auto* menu = new CTilvMenuGameOver();
    menu->initParam(tag);
    menu->autorelease();
    return menu;
}

void CTilvMenuGameOver::close() {
    slideOut();
}
