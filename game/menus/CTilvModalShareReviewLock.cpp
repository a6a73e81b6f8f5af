#include "game/menus/CTilvModalShareReviewLock.h"

// Not built yet: a bare screen that only joins the menu flow.
CTilvModalShareReviewLock* CTilvModalShareReviewLock::create(bool review) {
    static_cast<void>(review);
    auto* menu = new CTilvModalShareReviewLock();
    menu->initParam(804);
    menu->autorelease();
    return menu;
}

void CTilvModalShareReviewLock::close() {
    slideOut();
}
