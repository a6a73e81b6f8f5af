#include "game/menus/CTilvMenuMode.h"

// Not built yet: a bare screen that only joins the menu flow.
CTilvMenuMode* CTilvMenuMode::create(int tag) {
    auto* menu = new CTilvMenuMode();
    menu->initParam(tag);
    menu->autorelease();
    return menu;
}
