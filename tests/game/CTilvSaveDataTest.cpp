/*
 * Checks the saved-data class against the key-value store beneath it: a setter writes its JSON key
 * at once, and a getter gives a default while the key is absent. The tests compare the getters
 * with the raw JSON that stored() fetches from the backend. Because the class is a singleton, a
 * test depends on the store being empty when it begins. Further tests cover results that are
 * derived and not just stored, such as clamped volumes, the highlight countdown and the lock that
 * depends on the language.
 */
#include "game/settings/CTilvSaveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/UserDefault.h"
#include "game/audio/CTilvSound.h"
#include "tests/game/fakes/RecordingHost.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

class CTilvSaveDataTest : public ServicesTestBase {
protected:
    CTilvSaveData& data = CTilvSaveData::GetInstance();

    // Loads straight from the backend, so a value merely held in memory would not appear. The
    // result is a copy: indexing a missing key gives null and leaves the store unchanged.
    nlohmann::json stored() { return eng::UserDefault::getInstance().getBackend()->load(); }
};

// No key exists yet, so these values are the getters' own defaults. Several are true or non-zero,
// so a missing key cannot simply be read as false or 0: the volume level starts at 4 and
// ReviewEnable counts as on.
TEST_F(CTilvSaveDataTest, FreshInstallDefaults) {
    EXPECT_EQ(data.getBgmVolumeLevel(), 4);
    EXPECT_FLOAT_EQ(data.getBgmVolume(), 1.0f);
    EXPECT_EQ(data.getSeVolumeLevel(), 4);
    EXPECT_FLOAT_EQ(data.getSeVolume(), 1.0f);
    EXPECT_TRUE(data.getBgmVolumeEnable());
    EXPECT_TRUE(data.getSeVolumeEnable());
    EXPECT_TRUE(data.getBgmPitchUp());
    EXPECT_EQ(data.getBgmIndex(), 0);
    EXPECT_TRUE(data.getBgEnable());
    EXPECT_TRUE(data.getVfxEnable());
    EXPECT_FALSE(data.getNumberSizeupEnable());
    EXPECT_TRUE(data.getNumberCircleSizeupEnable());
    EXPECT_TRUE(data.getEnemyCircleSizeupEnable());
    EXPECT_TRUE(data.getAutoAjust0Enable());
    EXPECT_TRUE(data.getAutoAjust1Enable());
    EXPECT_EQ(data.getInputNumberFormationType(), 0);
    EXPECT_FALSE(data.getSingleHandEnable());
    EXPECT_TRUE(data.getPushNotificationEnable());
    EXPECT_EQ(data.getHighScore(), 0);
    EXPECT_EQ(data.getModeHighScore(2, 13), 0);
    EXPECT_EQ(data.getCurrentGameModeHighScore(CTilvGameTypes::kGameModeTry, 0, 0), 0);
    EXPECT_EQ(data.getPlayCount(), 0);
    EXPECT_EQ(data.getRank(), 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(data.getAchievementsEnable(i)) << i;
    }
    EXPECT_FALSE(data.getPlusOneLockEnable());
    EXPECT_FALSE(data.getShareLockEnable());
    EXPECT_FALSE(data.getReviewTypeBgmLock());
    EXPECT_TRUE(data.getReviewEnable());
    EXPECT_EQ(data.getReviewCheckCount(), 0);
    EXPECT_EQ(data.getInfomationVersionNumber(), 0);
    EXPECT_EQ(data.getMoveHighlightCount(), 0);
    EXPECT_EQ(data.getVersionCheckerLatestVersion(), "");
    EXPECT_EQ(data.getVersionCheckerCount(), 0);
    // Reading writes nothing back.
    EXPECT_TRUE(stored().empty());
}

// The values differ from the defaults checked above, so a setter that did nothing or used another
// key would show.
TEST_F(CTilvSaveDataTest, EverySetterIsDurableAtOnceUnderItsKey) {
    data.setBgmVolumeLevel(2);
    data.setSeVolumeLevel(1);
    data.setBgmPitchUp(false);
    data.setBgmIndex(11);
    data.setBgEnable(false);
    data.setVfxEnable(false);
    data.setNumberSizeupEnable(true);
    data.setNumberCircleSizeupEnable(false);
    data.setEnemyCircleSizeupEnable(false);
    data.setAutoAjust0Enable(false);
    data.setAutoAjust1Enable(false);
    data.setInputNumberFormationType(3);
    data.setSingleHandEnable(true);
    data.setHighScore(12300);
    // The score comes first, then the two numbers that select the stage; the getter takes just
    // those two. Both become part of the key, highScore_2_13.
    data.setModeHighScore(4500, 2, 13);
    data.setPlayCount(9);
    data.setRank(42);
    // Takes only the index, since the value written is true.
    data.setAchievementsEnable(3);
    data.setPlusOneLockEnable(true);
    data.setShareLockEnable(true);
    data.setReviewLockEnable(true);
    data.setReviewTypeBgmLock(true);
    data.setReviewEnable(false);
    data.setReviewCheckCount(5);
    data.setInfomationVersionNumber(2);
    data.setMoveHighlightCount(6);
    data.setVersionCheckerLatestVersion("1.2.3");
    data.setVersionCheckerCount(4);

    // What the store's backend holds right now is what a new run starts from.
    const nlohmann::json saved = stored();
    // nlohmann::json turns a list of pairs that begin with strings into an object. It is compared
    // as a whole, so an extra key fails just as a missing one does, and a flag saved as 1 would
    // not equal true.
    const nlohmann::json expected = {
        {"bgmVolumeLevel", 2},
        {"seVolumeLevel", 1},
        {"BgmPitchUp", false},
        {"bgmIndex", 11},
        {"bgEnable", false},
        {"vfxEnable", false},
        {"numberSizeupEnable", true},
        {"numberCircleSizeupEnable", false},
        {"enemyCircleSizeupEnable", false},
        {"AutoAjust0", false},
        {"AutoAjust1", false},
        {"InputNumberFormationType", 3},
        {"singleHand", true},
        {"highScore", 12300},
        {"highScore_2_13", 4500},
        {"playCount", 9},
        {"rank", 42},
        {"kx000.Achievement.03", true},
        {"plusOneLock", true},
        {"shareLock", true},
        {"reviewLock", true},
        {"ReviewTypeBgmLock", true},
        {"ReviewEnable", false},
        {"ReviewCheckCount", 5},
        {"infomationVersionNumber", 2},
        {"MoveHighlightCount", 6},
        {"VersionCheckerLatestVersion", "1.2.3"},
        {"VersionCheckerCount", 4},
    };
    EXPECT_EQ(saved, expected);

    auto reopened = std::make_unique<eng::MemoryUserDefaultBackend>();
    reopened->save(saved);
    // The second backend holds just the saved JSON and stands for the next run of the game. It is
    // moved into the store, so it has to be filled before this call.
    eng::UserDefault::getInstance().setBackend(std::move(reopened));
    EXPECT_EQ(data.getBgmVolumeLevel(), 2);
    EXPECT_FLOAT_EQ(data.getSeVolume(), 0.25f);
    EXPECT_FALSE(data.getBgmPitchUp());
    EXPECT_EQ(data.getBgmIndex(), 11);
    EXPECT_TRUE(data.getNumberSizeupEnable());
    EXPECT_FALSE(data.getAutoAjust1Enable());
    EXPECT_EQ(data.getInputNumberFormationType(), 3);
    EXPECT_TRUE(data.getSingleHandEnable());
    EXPECT_EQ(data.getHighScore(), 12300);
    EXPECT_EQ(data.getModeHighScore(2, 13), 4500);
    EXPECT_EQ(data.getPlayCount(), 9);
    EXPECT_EQ(data.getRank(), 42);
    EXPECT_TRUE(data.getAchievementsEnable(3));
    // The neighbouring index stays unset: the number in the key keeps the flags apart.
    EXPECT_FALSE(data.getAchievementsEnable(4));
    EXPECT_FALSE(data.getReviewEnable());
    EXPECT_EQ(data.getMoveHighlightCount(), 6);
    EXPECT_EQ(data.getVersionCheckerLatestVersion(), "1.2.3");
    EXPECT_EQ(data.getVersionCheckerCount(), 4);
}

TEST_F(CTilvSaveDataTest, VolumeLevelsClampAndFollowTheSwitches) {
    struct Case {
        unsigned int level;
        int stored;
    };
    // The top level is 4, so 7 is stored as 4. UINT_MAX has to be limited while it is still
    // unsigned; converted to int first it would typically be -1 and slip under an upper bound.
    const Case cases[] = {{0, 0}, {3, 3}, {4, 4}, {7, 4}, {UINT_MAX, 4}};
    for (const auto& c : cases) {
        data.setBgmVolumeLevel(c.level);
        data.setSeVolumeLevel(c.level);
        EXPECT_EQ(stored()["bgmVolumeLevel"], c.stored) << c.level;
        EXPECT_EQ(data.getBgmVolumeLevel(), c.stored);
        // The volume comes from the clamped level, a quarter per step: 3 gives 0.75, and 7 gives
        // 1.0 and not 1.75.
        EXPECT_FLOAT_EQ(data.getBgmVolume(), c.stored * 0.25f);
        EXPECT_EQ(data.getSeVolumeLevel(), c.stored);
        EXPECT_FLOAT_EQ(data.getSeVolume(), c.stored * 0.25f);
    }
}

// With the switch off and no level saved, the level reads 0 instead of 4. A saved level wins over
// the switch: 3 and 1 come back although both switches are still off.
TEST_F(CTilvSaveDataTest, SwitchOnlyDecidesTheDefaultLevel) {
    data.setBgmVolumeEnable(false);
    data.setSeVolumeEnable(false);
    EXPECT_EQ(data.getBgmVolumeLevel(), 0);
    EXPECT_EQ(data.getSeVolumeLevel(), 0);
    EXPECT_FLOAT_EQ(data.getSeVolume(), 0.0f);
    data.setBgmVolumeLevel(3);
    data.setSeVolumeLevel(1);
    EXPECT_EQ(data.getBgmVolumeLevel(), 3);
    EXPECT_EQ(data.getSeVolumeLevel(), 1);
    EXPECT_FLOAT_EQ(data.getSeVolume(), 0.25f);
}

// A counter at 1 or less pulses and is set to 10; otherwise the call takes one off. Call 1 finds 0
// and pulses, calls 2 to 10 bring 10 down to 1, and call 11 pulses again.
TEST_F(CTilvSaveDataTest, HighlightPulsesOnceEveryTenCalls) {
    for (int call = 1; call <= 21; ++call) {
        EXPECT_EQ(data.checkMoveHighlightCount(), call == 1 || call == 11 || call == 21)
            << "call " << call;
    }
    // Call 21 has just pulsed, so the counter is back at its full value.
    EXPECT_EQ(data.getMoveHighlightCount(), 10);
    data.setMoveHighlightCount(-5);  // anything at or below 1 pulses
    EXPECT_TRUE(data.checkMoveHighlightCount());
}

TEST_F(CTilvSaveDataTest, AchievementFlagsAndModeScoresUseNumberedKeys) {
    data.setAchievementsEnable(3);
    data.setAchievementsEnable(3);
    // A plain 0 is put before the number, with no padding to two digits, so index 10 ends in 010.
    // Changing that would lose flags already saved under these names.
    data.setAchievementsEnable(10);
    EXPECT_EQ(stored(),
              nlohmann::json({{"kx000.Achievement.03", true}, {"kx000.Achievement.010", true}}));

    constexpr auto kPractice = CTilvGameTypes::kGameModePractice;
    constexpr auto kTry = CTilvGameTypes::kGameModeTry;
    constexpr int kSub = CTilvGameTypes::kPracticeModeSub;
    data.setHighScore(900);
    data.setModeHighScore(700, kSub, 7);
    EXPECT_EQ(data.getCurrentGameModeHighScore(kPractice, kSub, 7), 700);
    // The practice score has its own key, built from the sub-mode and the level, so the 900 under
    // highScore is untouched.
    data.setCurrentGameModeHighScore(800, kPractice, kSub, 7);
    EXPECT_EQ(stored()["highScore_1_7"], 800);
    EXPECT_EQ(stored()["highScore"], 900);

    // Try Mode has one high score, whatever stage the session stands on.
    EXPECT_EQ(data.getCurrentGameModeHighScore(kTry, kSub, 7), 900);
    data.setCurrentGameModeHighScore(950, kTry, kSub, 7);
    EXPECT_EQ(stored()["highScore"], 950);
    EXPECT_EQ(stored()["highScore_1_7"], 800);
}

// The getter combines the saved flag with the device language, while the setter ignores the
// language. The true written first is hidden under three languages and appears once Japanese is
// set.
TEST_F(CTilvSaveDataTest, ReviewLockOnlyOnJapaneseDevices) {
    data.setReviewLockEnable(true);
    for (auto language :
         {eng::LanguageType::ENGLISH, eng::LanguageType::KOREAN, eng::LanguageType::CHINESE}) {
        setLanguage(language);
        EXPECT_FALSE(data.getReviewLockEnable());
    }
    setLanguage(eng::LanguageType::JAPANESE);
    EXPECT_TRUE(data.getReviewLockEnable());
    data.setReviewLockEnable(false);
    EXPECT_FALSE(data.getReviewLockEnable());
}

// Saving a setting must not apply it: the sound volume does not move, and the host gets no call
// when the push setting changes. Code that wants such an effect has to act on the key given to the
// listener.
TEST_F(CTilvSaveDataTest, StoreAloneHasNoEffectsAndReportsEveryWrite) {
    RecordingHost host;
    std::vector<std::string> keys;
    // Refers to the local vector, so the listener has to be removed before this test ends.
    data.setChangeListener([&](const std::string& key) { keys.push_back(key); });
    const float volumeBefore = CTilvSound::GetInstance().getVolumeSe();
    data.setSeVolumeLevel(1);
    data.setPushNotificationEnable(false);
    data.setModeHighScore(300, 2, 5);
    data.setVersionCheckerLatestVersion("1.2.3");
    EXPECT_FLOAT_EQ(CTilvSound::GetInstance().getVolumeSe(), volumeBefore);
    EXPECT_TRUE(host.calls().empty());
    // One key per write, in the order of the calls. A mode score reports its full key, numbers
    // included.
    EXPECT_EQ(keys, (std::vector<std::string>{"seVolumeLevel", "pushNotificationEnable",
                                              "highScore_2_5", "VersionCheckerLatestVersion"}));
    data.setChangeListener(nullptr);
    data.setSeVolumeLevel(2);
    // The last write went through with no listener set, so the list still holds the four earlier
    // keys.
    EXPECT_EQ(keys.size(), 4u);
}

TEST_F(CTilvSaveDataTest, LeaderboardKeysAreNewAndPlaySettingsFollowTheStore) {
    EXPECT_EQ(data.getLeaderboardPlayerId(), "");
    EXPECT_EQ(data.getLeaderboardPending(), "");
    data.setLeaderboardPlayerId("0123456789abcdef0123456789abcdef");
    // Saved as plain text: the expected JSON below has a string here, not a nested array.
    data.setLeaderboardPending("[{}]");
    data.setInputNumberFormationType(2);
    data.setSingleHandEnable(true);
    EXPECT_EQ(stored(), (nlohmann::json{{"leaderboardPlayer", "0123456789abcdef0123456789abcdef"},
                                        {"leaderboardPending", "[{}]"},
                                        {"InputNumberFormationType", 2},
                                        {"singleHand", true}}));

    // Each play setting carries its saved key, type and current value.
    nlohmann::json settings;
    for (const auto& [key, value] : data.getPlaySettings()) {
        // std::visit passes on the real alternative, so a bool enters the JSON as a bool and an
        // int as a number. The capture copies the key explicitly because a structured binding
        // cannot be captured by its name alone before C++20.
        std::visit([&settings, key = key](auto v) { settings[key] = v; }, value);
    }
    EXPECT_EQ(settings["InputNumberFormationType"], 2);
    EXPECT_EQ(settings["singleHand"], true);
    // This key and vfxEnable were not written, so the list fills in defaults and is not limited to
    // what the store holds.
    EXPECT_EQ(settings["AutoAjust0"], true);
    EXPECT_EQ(settings["vfxEnable"], true);
    EXPECT_EQ(settings.size(), 8u);
    for (const auto& [key, value] : settings.items()) {
        EXPECT_TRUE(value.is_boolean() || value.is_number_integer()) << key;
    }
}

}  // namespace
