#include "game/menus/CTilvMenuInfomation.h"

// Not built yet: a bare screen that only joins the menu flow.
CTilvMenuInfomation* CTilvMenuInfomation::create(int tag) {
    auto* menu = new CTilvMenuInfomation();
    menu->initParam(tag);
    menu->autorelease();
    return menu;
}

bool CTilvMenuInfomation::isInfomation() {
    return false;
}

void CTilvMenuInfomation::close() {
    slideOut();
}
