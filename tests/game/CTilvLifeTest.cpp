/*
 * Checks that the life counter ignores changes and that the local reminders are replaced as a set.
 * A recording host stands in for the platform, and the tests work out from its calls, in order,
 * which notifications would still be pending.
 */
#include "game/gameplay/CTilvLife.h"

#include <gtest/gtest.h>

#include <set>

#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/game/fakes/RecordingHost.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

class CTilvLifeTest : public ServicesTestBase {
protected:
    // The notification numbers the host holds after the recorded calls.
    static std::set<int> pending(const RecordingHost& host) {
        // Order matters: a cancel removes only what was shown before it, and showing a number
        // again replaces it. The number is the third argument of a show and the first of a cancel.
        std::set<int> numbers;
        for (const auto& call : host.calls()) {
            if (call.method == "showLocalNotification") {
                numbers.insert(std::get<int>(call.args[2]));
            } else if (call.method == "cancelLocalNotification") {
                numbers.erase(std::get<int>(call.args[0]));
            }
        }
        return numbers;
    }
};

TEST_F(CTilvLifeTest, CounterIsInert) {
    auto& life = CTilvLife::GetInstance();
    life.addLife(-1);
    life.addFullLife();
    life.setLifeContainer(0);
    EXPECT_EQ(life.getLife(), 3);
    EXPECT_EQ(life.getDecreaseLifeValue(), 0);
    EXPECT_EQ(life.getLifeContainerIncreased(), 0);
    EXPECT_EQ(life.addLifeContainer(4), 4);
    EXPECT_EQ(life.getLeaveTime(), 0);
}

TEST_F(CTilvLifeTest, RemindersReplaceTheWholeSet) {
    // Only reminder 0 gets a text, so reminder 1 shows the fallback to the key itself.
    writeStrings("en.lproj", "\"local_notification_lets0\" = \"Come back\";\n");
    RecordingHost host;
    auto& life = CTilvLife::GetInstance();
    life.setLocalNotification();
    life.setLocalNotification();
    EXPECT_EQ(pending(host), (std::set<int>{0, 1, 2, 3, 4}));
    // Two rounds of five were shown, yet five numbers remain.
    EXPECT_EQ(host.callsTo("showLocalNotification").size(), 10u);

    host.clearCalls();
    life.setLocalNotification();
    const auto shown = host.callsTo("showLocalNotification");
    ASSERT_EQ(shown.size(), 5u);
    const int days[] = {1, 3, 7, 14, 30};
    for (int i = 0; i < 5; ++i) {
        // The delay is in seconds: 3 days is 259200.
        EXPECT_EQ(std::get<int>(shown[i].args[1]), days[i] * 86400);
        EXPECT_EQ(std::get<int>(shown[i].args[2]), i);
    }
    EXPECT_EQ(std::get<std::string>(shown[0].args[0]), "Come back");
    EXPECT_EQ(std::get<std::string>(shown[1].args[0]), "local_notification_lets1");
}

TEST_F(CTilvLifeTest, SwitchedOffLeavesNothingPending) {
    RecordingHost host;
    auto& life = CTilvLife::GetInstance();
    life.setLocalNotification();
    ASSERT_EQ(pending(host).size(), 5u);
    CTilvSaveData::GetInstance().setPushNotificationEnable(false);
    // Switched off, the call must still cancel the five reminders set earlier.
    life.setLocalNotification();
    EXPECT_TRUE(pending(host).empty());
    EXPECT_EQ(CTilvCommonNative::getNotificationNumber(), 0);
}

}  // namespace
