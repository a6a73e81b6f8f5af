#pragma once

#include "game/menus/CTilvMenuSettingPanel.h"

// The two touch assists of play: aiming at the enemy the typed number answers, and reading a
// near-miss key as its neighbour. Read during play.
class CTilvMenuSettingAutoAjust : public CTilvMenuSettingPanel {
public:
    enum { kGroupAim = 0, kGroupKeys = 1 };
    static constexpr int kIndexAimOn = 1;
    static constexpr int kIndexKeysOn = 3;

    static CTilvMenuSettingAutoAjust* create(int tag);
    const char* menuClassName() const override { return "CTilvMenuSettingAutoAjust"; }

protected:
    void apply(int group, int choice) override;

private:
    CTilvMenuSettingAutoAjust() = default;
    void build();
};
