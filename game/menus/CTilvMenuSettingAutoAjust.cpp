/*
 * Builds a panel with two ON/OFF groups and saves each choice in its own setting. Taps, highlights
 * and Back are handled by CTilvMenuSettingPanel, which calls apply() with a group number and a
 * choice. Group numbers follow the order in which build() adds the groups, so that order must
 * match kGroupAim and kGroupKeys.
 */
#include "game/menus/CTilvMenuSettingAutoAjust.h"

#include "game/app/CTilvLayout.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"

CTilvMenuSettingAutoAjust* CTilvMenuSettingAutoAjust::create(int tag) {
    auto* panel = new CTilvMenuSettingAutoAjust();
    panel->initParam(tag);
    panel->autorelease();
    panel->build();
    return panel;
}

void CTilvMenuSettingAutoAjust::build() {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    buildFrame("MenuSettingAutoAjust", "iconBg_settings-4.png");
    addTitle(CTilvLocalize::getString("AutoAjust0", "AutoAjust0"), l.m_autoAjustTitleY0);
    addOnOffGroup(kIndexAimOn, l.m_autoAjustItemY0);
    addText("Description_setting_autoajust0", l.m_autoAjustTextY0, l.m_panelTallTextHeight);
    addTitle(CTilvLocalize::getString("AutoAjust1", "AutoAjust1"), l.m_autoAjustTitleY1);
    // The first group occupies items 1 (ON) and 2 (OFF), so this one starts at 3 and its OFF is
    // item 4.
    addOnOffGroup(kIndexKeysOn, l.m_autoAjustItemY1);
    addText("Description_setting_autoajust1", l.m_autoAjustTextY1, l.m_panelTallTextHeight);
    const CTilvSaveData& save = CTilvSaveData::GetInstance();
    markOnOff(kGroupAim, save.getAutoAjust0Enable());
    markOnOff(kGroupKeys, save.getAutoAjust1Enable());
}

void CTilvMenuSettingAutoAjust::apply(int group, int choice) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    if (group == kGroupAim) {
        save.setAutoAjust0Enable(choice == kChoiceOn);
    } else if (group == kGroupKeys) {
        save.setAutoAjust1Enable(choice == kChoiceOn);
    }
}
