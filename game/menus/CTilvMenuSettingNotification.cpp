/*
 * Builds a panel with one ON/OFF group for push notifications. The base class handles the tap and
 * calls apply(), which stores the choice; build() reads the same setting to highlight the matching
 * circle.
 */
#include "game/menus/CTilvMenuSettingNotification.h"

#include "game/app/CTilvLayout.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"

CTilvMenuSettingNotification* CTilvMenuSettingNotification::create(int tag) {
    auto* panel = new CTilvMenuSettingNotification();
    panel->initParam(tag);
    panel->autorelease();
    panel->build();
    return panel;
}

void CTilvMenuSettingNotification::build() {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    buildFrame("MenuSettingNotification", "iconBg_filled-flag.png");
    addTitle(CTilvLocalize::getString("Notification", "Notification"), l.m_notificationTitleY);
    // The group covers item 1 for ON and item 2 for OFF. Being the only one, it needs no check of
    // the group number in apply().
    const int group = addOnOffGroup(kIndexOn, l.m_notificationItemY);
    addText("Description_Setting_Notification", l.m_notificationTextY, l.m_menuTextHeight);
    markOnOff(group, CTilvSaveData::GetInstance().getPushNotificationEnable());
}

void CTilvMenuSettingNotification::apply(int /*group*/, int choice) {
    // The store's listener tells the push service and schedules or clears the reminders.
    CTilvSaveData::GetInstance().setPushNotificationEnable(choice == kChoiceOn);
}
