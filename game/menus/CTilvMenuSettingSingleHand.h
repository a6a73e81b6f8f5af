#pragma once

#include "game/menus/CTilvMenuSettingPanel.h"

// The single-hand layout of play: enemies enter lower and fall more slowly. Read during play.
class CTilvMenuSettingSingleHand : public CTilvMenuSettingPanel {
public:
    static constexpr int kIndexOn = 1;

    static CTilvMenuSettingSingleHand* create(int tag);
    const char* menuClassName() const override { return "CTilvMenuSettingSingleHand"; }

protected:
    void apply(int group, int choice) override;

private:
    CTilvMenuSettingSingleHand() = default;
    void build();
};
