/*
 * Applies changed settings to the running game. install() registers apply() with the save data,
 * and apply() receives only the key and reads the value back, so the new value must be stored
 * before the listener is called. Keys it does not recognise have no effect here.
 */
#include "game/app/CTilvSettingEffects.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/CTilvMainScene.h"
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
    } else if (key == "bgEnable") {
        // The main layer is the running scene's child tagged 10; without one there is nothing
        // to show the field on.
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        auto* main = scene != nullptr
                         ? dynamic_cast<CTilvMainScene*>(scene->getChildByTag(CTilvMainScene::kTag))
                         : nullptr;
        // With no main layer the change is not lost, because CTilvMainScene::init() reads the same
        // setting when it builds one.
        if (main != nullptr) {
            main->setBgParticle(save.getBgEnable());
        }
    } else if (key == "pushNotificationEnable") {
        // The push tag is updated both ways, while local notifications are either set up again or
        // cleared.
        const bool enable = save.getPushNotificationEnable();
        CTilvPushService::setTag("pushNotificationEnable", enable ? "enable" : "disable");
        if (enable) {
            CTilvLife::GetInstance().setLocalNotification();
        } else {
            CTilvCommonNative::clearLocalNotifications();
        }
    }
}
