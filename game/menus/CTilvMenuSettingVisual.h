#pragma once

#include "game/menus/CTilvMenuSettingPanel.h"

// Five switches of what the screen shows: the background particles (at once), the effects,
// larger digits, larger keypad circles and larger enemy circles (each from the next time the
// game draws or builds them).
class CTilvMenuSettingVisual : public CTilvMenuSettingPanel {
public:
    enum {
        kGroupBackground = 0,
        kGroupVfx = 1,
        kGroupDigits = 2,
        kGroupKeyCircles = 3,
        kGroupEnemyCircles = 4,
        kGroupNum = 5,
    };

    static CTilvMenuSettingVisual* create(int tag);
    const char* menuClassName() const override { return "CTilvMenuSettingVisual"; }

protected:
    void apply(int group, int choice) override;

private:
    CTilvMenuSettingVisual() = default;
    void build();
};
