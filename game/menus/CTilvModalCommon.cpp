#include "game/menus/CTilvModalCommon.h"

// Not built yet: a bare screen that only joins the menu flow.
CTilvModalCommon* CTilvModalCommon::create(const std::string& text) {
    static_cast<void>(text);
    auto* menu = new CTilvModalCommon();
    menu->initParam(805);
    menu->autorelease();
    return menu;
}

void CTilvModalCommon::close() {
    slideOut();
}
