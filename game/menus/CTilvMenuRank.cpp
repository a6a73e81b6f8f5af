#include "game/menus/CTilvMenuRank.h"

// Not built yet: a bare screen that only joins the menu flow.
CTilvMenuRank* CTilvMenuRank::create(int tag) {
    auto* menu = new CTilvMenuRank();
    menu->initParam(tag);
    menu->autorelease();
    return menu;
}

void CTilvMenuRank::close() {
    slideOut();
}
