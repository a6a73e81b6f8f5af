#include "game/menus/CTilvMenuSound.h"

// Not built yet: a bare screen that only joins the menu flow.
CTilvMenuSound* CTilvMenuSound::create(int tag) {
    auto* menu = new CTilvMenuSound();
    menu->initParam(tag);
    menu->autorelease();
    return menu;
}
