#include "game/menus/CTilvModalPlusOneLock.h"

// Not built yet: a bare screen that only joins the menu flow.
CTilvModalPlusOneLock* CTilvModalPlusOneLock::create() {
    auto* menu = new CTilvModalPlusOneLock();
    menu->initParam(804);
    menu->autorelease();
    return menu;
}

void CTilvModalPlusOneLock::close() {
    slideOut();
}
