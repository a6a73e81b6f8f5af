/*
 * Builds the settings panel for one ON/OFF choice and stores what the player picks. build lays out
 * frame, title, switch and description, then marks the saved state; apply later writes a tap back
 * to the same save data.
 */
#include "game/menus/CTilvMenuSettingSingleHand.h"

#include "game/app/CTilvLayout.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"

CTilvMenuSettingSingleHand* CTilvMenuSettingSingleHand::create(int tag) {
    auto* panel = new CTilvMenuSettingSingleHand();
    panel->initParam(tag);
    panel->autorelease();
    panel->build();
    return panel;
}

void CTilvMenuSettingSingleHand::build() {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    buildFrame("MenuSettingSingleHand", "iconBg_settings-4.png");
    addTitle(CTilvLocalize::getString("SingleHand_title", "SingleHand_title"),
             l.m_singleHandTitleY);
    // The number returned here is what markOnOff needs to address this row.
    const int group = addOnOffGroup(kIndexOn, l.m_singleHandItemY);
    addText("Description_setting_singleHand", l.m_singleHandTextY, l.m_panelTallTextHeight);
    markOnOff(group, CTilvSaveData::GetInstance().getSingleHandEnable());
}

void CTilvMenuSettingSingleHand::apply(int /*group*/, int choice) {
    CTilvSaveData::GetInstance().setSingleHandEnable(choice == kChoiceOn);
}
