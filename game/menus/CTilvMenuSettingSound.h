#pragma once

#include "game/menus/CTilvMenuSettingPanel.h"

// Music and effect volume in five levels each, and whether the music speeds up in a game's
// last seconds. Both volumes are heard at once.
class CTilvMenuSettingSound : public CTilvMenuSettingPanel {
public:
    enum { kGroupMusic = 0, kGroupEffects = 1, kGroupPitchUp = 2 };
    static constexpr int kIndexMusicFirst = 1;    // levels 0..4 are items 1..5
    static constexpr int kIndexEffectsFirst = 6;  // levels 0..4 are items 6..10
    static constexpr int kIndexPitchUpOn = 11;

    static CTilvMenuSettingSound* create(int tag);
    const char* menuClassName() const override { return "CTilvMenuSettingSound"; }

    // The level a group shows for a saved level: a level outside 0..max (a damaged store)
    // shows what a fresh store reads.
    static int shownLevel(int saved, bool volumeSwitch);

protected:
    void apply(int group, int choice) override;

private:
    CTilvMenuSettingSound() = default;
    void build();
};
