#pragma once

#include <functional>

class CTilvMenuNode;
class CTilvModalNode;

// The screens a menu goes back to, made by name. A menu includes the menus it leads on to and
// reaches the ones it came from (and the review request, which leads back to the music menu)
// through here, so that no two menus include each other. CTilvMenuRoutes fills the table in.
class CTilvMenuLinks {
public:
    CTilvMenuLinks() = delete;

    struct Table {
        std::function<CTilvMenuNode*()> topMenu;
        std::function<CTilvMenuNode*()> practiceMenu;
        std::function<CTilvMenuNode*()> tryMenu;
        std::function<CTilvMenuNode*()> settingMenu;
        // Shows itself.
        std::function<CTilvModalNode*(bool review)> reviewLockModal;
    };
    static Table& table();

    // Each makes its screen with the menu tag; null while the table has no entry for it.
    static CTilvMenuNode* topMenu();
    static CTilvMenuNode* practiceMenu();
    static CTilvMenuNode* tryMenu();
    static CTilvMenuNode* settingMenu();
    static CTilvModalNode* reviewLockModal(bool review);
};
