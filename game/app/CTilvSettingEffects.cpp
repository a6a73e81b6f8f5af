#include "game/app/CTilvSettingEffects.h"

#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvLife.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/platform/CTilvPushService.h"
#include "game/settings/CTilvSaveData.h"

void CTilvSettingEffects::install() {
    CTilvSaveData::GetInstance().setChangeListener(&CTilvSettingEffects::apply);
}

void CTilvSettingEffects::apply(const std::string& key) {
    const CTilvSaveData& save = CTilvSaveData::GetInstance();
    if (key == "seVolumeLevel") {
        CTilvSound::GetInstance().setVolumeSe(save.getSeVolume());
    } else if (key == "pushNotificationEnable") {
        const bool enable = save.getPushNotificationEnable();
        CTilvPushService::setTag("pushNotificationEnable", enable ? "enable" : "disable");
        if (enable) {
            CTilvLife::GetInstance().setLocalNotification();
        } else {
            CTilvCommonNative::clearLocalNotifications();
        }
    }
}
