#pragma once

#include <functional>

class CTilvMenuNode;
class CTilvModalNode;

// The screens a menu goes back to, made by name. A menu includes the menus it leads on to and
// reaches the ones it came from through here (the home screen from everywhere, the music menu
// from the review request that it opens, the "+1" dialog from the top menu it returns to), so
// that no two menus include each other. CTilvMenuRoutes fills the table in.
class CTilvMenuLinks {
public:
    CTilvMenuLinks() = delete;

    struct Table {
        std::function<CTilvMenuNode*()> topMenu;
        std::function<CTilvMenuNode*()> practiceMenu;
        std::function<CTilvMenuNode*()> tryMenu;
        std::function<CTilvMenuNode*()> soundMenu;
        std::function<CTilvMenuNode*()> settingMenu;
        // These show themselves.
        std::function<CTilvModalNode*(bool review)> reviewLockModal;
        std::function<CTilvModalNode*()> plusOneModal;
    };
    static Table& table();

    // Each makes its screen with the menu tag; null while the table has no entry for it.
    static CTilvMenuNode* topMenu();
    static CTilvMenuNode* practiceMenu();
    static CTilvMenuNode* tryMenu();
    static CTilvMenuNode* soundMenu();
    static CTilvMenuNode* settingMenu();
    static CTilvModalNode* reviewLockModal(bool review);
    static CTilvModalNode* plusOneModal();
};
