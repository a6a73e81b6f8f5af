/*
 * Builds a settings panel of five ON/OFF rows from a table and saves the player's changes. build
 * walks kSwitches once to add title, switch and description, then marks the rows with the values
 * from CTilvSaveData. apply maps a tapped group back to the matching setter, so the table, the
 * group enum and both lists of save calls have to agree.
 */
#include "game/menus/CTilvMenuSettingVisual.h"

#include "game/app/CTilvLayout.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"

namespace {

// One switch of the panel, top to bottom: its title (a strings key, or shown as it stands),
// its description key, and the heights of title, row and description.
struct Switch {
    const char* title;
    bool titleIsKey;
    const char* text;
    // Pointers to members let the table be constexpr: they name the layout field to read, and
    // build fetches its value from the layout object with l.*.
    float CTilvLayout::*titleY;
    float CTilvLayout::*itemY;
    float CTilvLayout::*textY;
};

// Row g belongs to group g, so the order must follow the enum. The array size comes from
// kGroupNum: a group added to the enum without a row here still compiles, but leaves null pointers
// for build to follow.
constexpr Switch kSwitches[CTilvMenuSettingVisual::kGroupNum] = {
    {"Background", true, "Description_setting_visual_bg", &CTilvLayout::m_visualTitleY0,
     &CTilvLayout::m_visualItemY0, &CTilvLayout::m_visualTextY0},
    {"VFX", true, "Description_setting_visual_vfx", &CTilvLayout::m_visualTitleY1,
     &CTilvLayout::m_visualItemY1, &CTilvLayout::m_visualTextY1},
    {"Digit_expansion", true, "Description_setting_visual_number", &CTilvLayout::m_visualTitleY2,
     &CTilvLayout::m_visualItemY2, &CTilvLayout::m_visualTextY2},
    {"Blue Circle Size", false, "Description_setting_visual_number_circle",
     &CTilvLayout::m_visualTitleY3, &CTilvLayout::m_visualItemY3, &CTilvLayout::m_visualTextY3},
    {"Red Circle Size", false, "Description_setting_visual_enemy_circle",
     &CTilvLayout::m_visualTitleY4, &CTilvLayout::m_visualItemY4, &CTilvLayout::m_visualTextY4},
};

// Items 1, 3, 5, 7, 9 are the groups' ON circles.
constexpr int kIndexFirst = 1;
constexpr int kItemsPerSwitch = 2;

}  // namespace

CTilvMenuSettingVisual* CTilvMenuSettingVisual::create(int tag) {
    auto* panel = new CTilvMenuSettingVisual();
    panel->initParam(tag);
    panel->autorelease();
    panel->build();
    return panel;
}

void CTilvMenuSettingVisual::build() {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    buildFrame("MenuSettingVisual", "iconBg_picture.png");
    for (int g = 0; g < kGroupNum; ++g) {
        const Switch& s = kSwitches[g];
        addTitle(s.titleIsKey ? CTilvLocalize::getString(s.title, s.title) : s.title, l.*s.titleY);
        // The circles are numbered in pairs, so group 3 starts at item 1 + 2 * 3 = 7.
        addOnOffGroup(kIndexFirst + kItemsPerSwitch * g, l.*s.itemY);
        addText(s.text, l.*s.textY, l.m_menuTextHeight);
    }
    const CTilvSaveData& save = CTilvSaveData::GetInstance();
    markOnOff(kGroupBackground, save.getBgEnable());
    markOnOff(kGroupVfx, save.getVfxEnable());
    markOnOff(kGroupDigits, save.getNumberSizeupEnable());
    markOnOff(kGroupKeyCircles, save.getNumberCircleSizeupEnable());
    markOnOff(kGroupEnemyCircles, save.getEnemyCircleSizeupEnable());
}

void CTilvMenuSettingVisual::apply(int group, int choice) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    // A choice other than kChoiceOn counts as off, and a group outside the enum saves nothing.
    const bool on = choice == kChoiceOn;
    switch (group) {
        case kGroupBackground:
            // The store's listener shows or removes the particles at once.
            save.setBgEnable(on);
            break;
        case kGroupVfx:
            save.setVfxEnable(on);
            break;
        case kGroupDigits:
            save.setNumberSizeupEnable(on);
            break;
        case kGroupKeyCircles:
            save.setNumberCircleSizeupEnable(on);
            break;
        case kGroupEnemyCircles:
            save.setEnemyCircleSizeupEnable(on);
            break;
        default:
            break;
    }
}
