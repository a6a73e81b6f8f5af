/*
 * Checks that changing a setting in the save data reaches the sound manager, the push service and
 * the local reminders at once. The fixture installs the effects before each test, so the tests
 * only call setters on the save data and then look at the outcome, either in CTilvSound or in the
 * calls collected by a RecordingHost. Save data and sound are singletons, so what one test sets
 * stays in place until something sets it again.
 */
#include "game/app/CTilvSettingEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/CTilvSound.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/game/fakes/RecordingHost.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

class CTilvSettingEffectsTest : public ServicesTestBase {
protected:
    void SetUp() override {
        ServicesTestBase::SetUp();
        CTilvSettingEffects::install();
    }
    void TearDown() override {
        // The save data outlives the fixture, so a listener left in place would still run in later
        // tests.
        data.setChangeListener(nullptr);
        ServicesTestBase::TearDown();
    }

    CTilvSaveData& data = CTilvSaveData::GetInstance();
};

TEST_F(CTilvSettingEffectsTest, EffectVolumeIsHeardAtOnce) {
    struct Case {
        unsigned int level;
        float volume;
    };
    // Four steps make the full volume, so level 2 gives 2 / 4 = 0.5. Level 9 lies past the top and
    // is held at 1.0.
    const Case cases[] = {{0, 0.0f}, {2, 0.5f}, {4, 1.0f}, {9, 1.0f}};
    for (const auto& c : cases) {
        data.setSeVolumeLevel(c.level);
        EXPECT_FLOAT_EQ(CTilvSound::GetInstance().getVolumeSe(), c.volume) << c.level;
    }
    // The music level has no effect of its own here: the music menu applies it when it plays.
    data.setBgmVolumeLevel(1);
    EXPECT_FLOAT_EQ(CTilvSound::GetInstance().getVolumeSe(), 1.0f);
}

TEST_F(CTilvSettingEffectsTest, InstallingTwiceRunsEachEffectOnce) {
    // SetUp has installed once already. If a second install added to the first, the switch below
    // would send setTag twice.
    CTilvSettingEffects::install();
    RecordingHost host;
    data.setPushNotificationEnable(false);
    EXPECT_EQ(host.callsTo("setTag").size(), 1u);
}

TEST_F(CTilvSettingEffectsTest, NotificationSwitchTellsThePushServiceAndTheReminders) {
    RecordingHost host;
    data.setPushNotificationEnable(false);
    EXPECT_FALSE(data.getPushNotificationEnable());
    ASSERT_EQ(host.callsTo("setTag").size(), 1u);
    EXPECT_EQ(
        host.callsTo("setTag")[0].args,
        (CTilvHostBridge::Args{std::string("pushNotificationEnable"), std::string("disable")}));
    EXPECT_EQ(host.callsTo("cancelLocalNotification").size(), 5u);
    EXPECT_TRUE(host.callsTo("showLocalNotification").empty());

    // The comparison below covers the whole recorded list, so the calls of the switch-off have to
    // go first.
    host.clearCalls();
    data.setPushNotificationEnable(true);
    EXPECT_TRUE(data.getPushNotificationEnable());
    // The cancels come before the shows, so reminders from an earlier switch-on are cleared before
    // new ones are set.
    const std::vector<std::string> expected = {
        "setTag",
        "cancelLocalNotification",
        "cancelLocalNotification",
        "cancelLocalNotification",
        "cancelLocalNotification",
        "cancelLocalNotification",
        "showLocalNotification",
        "showLocalNotification",
        "showLocalNotification",
        "showLocalNotification",
        "showLocalNotification",
    };
    EXPECT_EQ(host.methodNames(), expected);
    EXPECT_EQ(std::get<std::string>(host.calls()[0].args[1]), "enable");
}

}  // namespace
