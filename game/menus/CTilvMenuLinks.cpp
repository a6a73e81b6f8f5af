/*
 * Hands out screens by calling factories kept in one shared table. An empty std::function throws
 * when called, so each maker tests its entry first and callers must be ready for null.
 */
#include "game/menus/CTilvMenuLinks.h"

// The table is built on the first call and lives on, so entries written through this reference are
// the ones the makers below read.
CTilvMenuLinks::Table& CTilvMenuLinks::table() {
    static Table links;
    return links;
}

CTilvMenuNode* CTilvMenuLinks::topMenu() {
    return table().topMenu ? table().topMenu() : nullptr;
}

CTilvMenuNode* CTilvMenuLinks::practiceMenu() {
    return table().practiceMenu ? table().practiceMenu() : nullptr;
}

CTilvMenuNode* CTilvMenuLinks::tryMenu() {
    return table().tryMenu ? table().tryMenu() : nullptr;
}

CTilvMenuNode* CTilvMenuLinks::settingMenu() {
    return table().settingMenu ? table().settingMenu() : nullptr;
}

CTilvModalNode* CTilvMenuLinks::reviewLockModal(bool review) {
    return table().reviewLockModal ? table().reviewLockModal(review) : nullptr;
}

CTilvMenuNode* CTilvMenuLinks::soundMenu() {
    return table().soundMenu ? table().soundMenu() : nullptr;
}

CTilvModalNode* CTilvMenuLinks::plusOneModal() {
    return table().plusOneModal ? table().plusOneModal() : nullptr;
}
