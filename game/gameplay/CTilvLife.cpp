/*
 * Replaces the player's pending reminder notifications with a fresh set built from one table of
 * text keys and delays.
 */
#include "game/gameplay/CTilvLife.h"

#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"

namespace {

struct Reminder {
    const char* key;
    int delaySeconds;
};

constexpr int kDay = 24 * 60 * 60;
constexpr Reminder kReminders[] = {
    {"local_notification_lets0", 1 * kDay},  {"local_notification_lets1", 3 * kDay},
    {"local_notification_lets2", 7 * kDay},  {"local_notification_lets3", 14 * kDay},
    {"local_notification_lets4", 30 * kDay},
};

}  // namespace

CTilvLife& CTilvLife::GetInstance() {
    static CTilvLife life;
    return life;
}

CTilvLife::~CTilvLife() = default;

void CTilvLife::setLocalNotification() {
    // Clearing comes before the settings check, so a player who turned notifications off also
    // loses those queued earlier, and repeated calls don't stack up duplicates.
    CTilvCommonNative::clearLocalNotifications();
    if (!CTilvSaveData::GetInstance().getPushNotificationEnable()) {
        return;
    }
    for (const auto& reminder : kReminders) {
        CTilvCommonNative::setLocalNotifications(
            CTilvLocalize::getString(reminder.key, reminder.key), reminder.delaySeconds);
    }
}
