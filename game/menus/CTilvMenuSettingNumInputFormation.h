#pragma once

#include "game/menus/CTilvMenuSettingPanel.h"

// The five keypad formations, with the keypad itself below them in the chosen one: a choice
// sends the keys away and brings them back in the new formation.
class CTilvMenuSettingNumInputFormation : public CTilvMenuSettingPanel {
public:
    static constexpr int kIndexFirst = 1;  // formations 0..4 are items 1..5
    static constexpr int kActionTagPreview = 300;

    static CTilvMenuSettingNumInputFormation* create(int tag);
    const char* menuClassName() const override { return "CTilvMenuSettingNumInputFormation"; }

    // The formation a saved value shows: one outside the known formations shows the first,
    // which is also what the keypad builds then.
    static int shownFormation(int saved);

    // After `delay`, the keys (no pause key) of the saved formation drop into the keypad layer.
    void createInputNumber(float delay);
    // The keys slide out and remove themselves; a preview still waiting is called off.
    void clearInputNumber();

protected:
    void apply(int group, int choice) override;
    void beforeTap() override { clearInputNumber(); }

private:
    CTilvMenuSettingNumInputFormation() = default;
    void build();
    void buildInputNumber();
};
