#pragma once

#include "game/menus/CTilvMenuNode.h"

// The Preferences screen: a grid of items that open the setting panels, three web pages, or the
// tutorial again. It changes no saved value itself.
class CTilvMenuSetting : public CTilvMenuNode {
public:
    // Item indices (tag - 400), in grid order after Back.
    enum {
        kIndexBack = 0,
        kIndexSound = 1,
        kIndexVisual = 2,
        kIndexNotification = 3,
        kIndexFormation = 4,
        kIndexAutoAjust = 5,
        kIndexSingleHand = 6,
        kIndexContact = 7,
        kIndexCredits = 8,
        kIndexWeb = 9,
        kIndexHowToPlay = 10,
        kIndexLast = kIndexHowToPlay,
    };

    static CTilvMenuSetting* create(int tag);
    // The Back key: home to the top menu.
    void update(float dt) override;
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    const char* menuClassName() const override { return "CTilvMenuSetting"; }

    // The OK sound, the slide out and no banner.
    void close();

    // Where the grid puts the k-th item after Back (k from 0).
    static eng::Vec2 gridPosition(int k);

private:
    CTilvMenuSetting() = default;
    void build();
    // Leaves for `next`, which is made the current menu.
    void leaveFor(CTilvMenuNode* next);
};
