#include "game/menus/CTilvMenuTop.h"

// Not built yet: a bare screen that only joins the menu flow.
CTilvMenuNode* CTilvMenuTop::create(int tag) {
    auto* menu = new CTilvMenuTop();
    menu->initParam(tag);
    menu->autorelease();
    return menu;
}

void CTilvMenuTop::close() {
    slideOut();
}
