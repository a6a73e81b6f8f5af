/*
 * Builds a settings panel with two rows of volume levels and one ON/OFF switch, and turns taps
 * into saved values. build places the rows, then marks the saved choices, passing volumes through
 * shownLevel. apply gets the group and the position of the tapped item, stores it, and for volumes
 * also plays something so that the change is heard.
 */
#include "game/menus/CTilvMenuSettingSound.h"

#include <string>
#include <vector>

#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"

namespace {
// A label's position is the level that gets saved, so OFF is 0. A sixth label would make the music
// items 1 to 6 and collide with the first effects item, 6.
const std::vector<std::string> kLevelLabels = {"OFF", "1", "2", "3", "4"};
}  // namespace

CTilvMenuSettingSound* CTilvMenuSettingSound::create(int tag) {
    auto* panel = new CTilvMenuSettingSound();
    panel->initParam(tag);
    panel->autorelease();
    panel->build();
    return panel;
}

int CTilvMenuSettingSound::shownLevel(int saved, bool volumeSwitch) {
    const int max = CTilvDefine::getInstance()->m_volumeLevelMax;
    // With a maximum of 4, a saved 3 is shown as 3, while a saved 9 gives 4 if the switch is on
    // and 0 if it is off.
    if (saved >= 0 && saved <= max) {
        return saved;
    }
    return volumeSwitch ? max : 0;
}

void CTilvMenuSettingSound::build() {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    buildFrame("MenuSettingSound", "iconBg_headphones.png");
    std::vector<float> xs;
    // Both volume rows share these positions, which keeps their levels in line; level 2 stands two
    // steps from m_panelLevelX.
    for (size_t i = 0; i < kLevelLabels.size(); ++i) {
        xs.push_back(l.m_panelLevelX + l.m_panelLevelStepX * static_cast<float>(i));
    }
    addText("Description_Setting_Sound", l.m_soundTextY, l.m_menuTextHeight);
    addTitle("MUSIC", l.m_soundMusicTitleY);
    addGroup(kIndexMusicFirst, kLevelLabels, xs, l.m_soundMusicItemY);
    addTitle(CTilvLocalize::getString("SOUNDS", "SOUNDS"), l.m_soundSeTitleY);
    addGroup(kIndexEffectsFirst, kLevelLabels, xs, l.m_soundSeItemY);
    addTitle(CTilvLocalize::getString("bgmPitchUp", "bgmPitchUp"), l.m_soundPitchTitleY);
    addOnOffGroup(kIndexPitchUpOn, l.m_soundPitchItemY);
    addText("Description_setting_bgmPitchUp", l.m_soundPitchTextY, l.m_panelTallTextHeight);

    const CTilvSaveData& save = CTilvSaveData::GetInstance();
    // The enum's numbers are used here, not the ones the add calls return, so music, effects and
    // pitch must be added in that order.
    markChoice(kGroupMusic, shownLevel(save.getBgmVolumeLevel(), save.getBgmVolumeEnable()));
    markChoice(kGroupEffects, shownLevel(save.getSeVolumeLevel(), save.getSeVolumeEnable()));
    markOnOff(kGroupPitchUp, save.getBgmPitchUp());
}

void CTilvMenuSettingSound::apply(int group, int choice) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    CTilvSound& sound = CTilvSound::GetInstance();
    switch (group) {
        case kGroupMusic:
            save.setBgmVolumeLevel(static_cast<unsigned int>(choice));
            // The saved track starts over at the new volume; level 0 leaves it off.
            sound.setBgmIndex(sound.loadBgmIndex());
            sound.playBgm();
            break;
        case kGroupEffects:
            // The store's listener applies the volume; the OK sound lets it be heard.
            save.setSeVolumeLevel(static_cast<unsigned int>(choice));
            sound.playSeOk();
            break;
        case kGroupPitchUp:
            save.setBgmPitchUp(choice == kChoiceOn);
            break;
        default:
            break;
    }
}
