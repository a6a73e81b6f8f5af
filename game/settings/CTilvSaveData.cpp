/*
 * Reads and writes the player's settings, scores and counters as key and value pairs in the
 * engine's UserDefault. Setters store the value, flush it and then tell the change listener which
 * key was written; getters ask the store each time and supply a default for a key that was never
 * saved. Nothing is cached here, so the store is the one source of truth. The key strings are the
 * saved format: changing one makes existing players fall back to the default.
 */
#include "game/settings/CTilvSaveData.h"

#include <algorithm>
#include <cstdio>

#include "engine/services/UserDefault.h"
#include "game/app/CTilvDefine.h"
#include "game/settings/CTilvLocalize.h"

namespace {

unsigned int maxVolumeLevel() {
    return static_cast<unsigned int>(CTilvDefine::getInstance()->m_volumeLevelMax);
}
float volumePerLevel() {
    return CTilvDefine::getInstance()->m_volumeLevelStep;
}

eng::UserDefault& store() {
    return eng::UserDefault::getInstance();
}

bool getBool(const char* key, bool defaultValue) {
    return store().getBoolForKey(key, defaultValue);
}
int getInt(const char* key, int defaultValue) {
    return store().getIntegerForKey(key, defaultValue);
}

// Keys with a number in them; snprintf keeps them inside the buffer whatever the numbers.
struct NumberedKey {
    // Room for the longest keys: "highScore_" with two numbers of 11 characters each comes to 33,
    // plus the closing NUL.
    char text[48];
};
// Practice mode 2 at level 5 gives "highScore_2_5". The key is returned by value, and a caller's
// .text stays valid until the end of the full expression it is used in.
NumberedKey modeHighScoreKey(int practiceMode, int level) {
    NumberedKey key{};
    std::snprintf(key.text, sizeof(key.text), "highScore_%d_%d", practiceMode, level);
    return key;
}
NumberedKey achievementKey(int index) {
    NumberedKey key{};
    // The 0 is a fixed character, not padding: index 3 ends in "03", index 12 in "012".
    std::snprintf(key.text, sizeof(key.text), "kx000.Achievement.0%d", index);
    return key;
}

// Only the upper end needs a check because the level is unsigned; a negative int converted by the
// caller arrives as a huge number and ends at the maximum.
int clampVolumeLevel(unsigned int level) {
    return static_cast<int>(std::min(level, maxVolumeLevel()));
}

}  // namespace

CTilvSaveData& CTilvSaveData::GetInstance() {
    static CTilvSaveData saveData;
    return saveData;
}

CTilvSaveData::~CTilvSaveData() = default;

void CTilvSaveData::setBool(const char* key, bool value) {
    store().setBoolForKey(key, value);
    // Flushed on every change, before the listener runs, so the listener already finds the new
    // value in the store.
    store().flush();
    changed(key);
}
void CTilvSaveData::setInt(const char* key, int value) {
    store().setIntegerForKey(key, value);
    store().flush();
    changed(key);
}
void CTilvSaveData::changed(const std::string& key) const {
    // The listener is optional. It is called even when the value written equals the old one, and
    // if it sets a value itself it is called again from within.
    if (m_changeListener) {
        m_changeListener(key);
    }
}

void CTilvSaveData::setBgmVolumeLevel(unsigned int level) {
    setInt("bgmVolumeLevel", clampVolumeLevel(level));
}
int CTilvSaveData::getBgmVolumeLevel() const {
    // Without a stored level the on/off switch decides: on gives the maximum, off gives 0. Once a
    // level has been saved the switch no longer affects the result.
    return getInt("bgmVolumeLevel", getBgmVolumeEnable() ? static_cast<int>(maxVolumeLevel()) : 0);
}
float CTilvSaveData::getBgmVolume() const {
    // The level times the step from CTilvDefine: level 3 with a step of 0.25 gives 0.75.
    return static_cast<float>(getBgmVolumeLevel()) * volumePerLevel();
}
void CTilvSaveData::setBgmVolumeEnable(bool enable) {
    setBool("bgmVolumeEnable", enable);
}
bool CTilvSaveData::getBgmVolumeEnable() const {
    return getBool("bgmVolumeEnable", true);
}

void CTilvSaveData::setSeVolumeLevel(unsigned int level) {
    setInt("seVolumeLevel", clampVolumeLevel(level));
}
int CTilvSaveData::getSeVolumeLevel() const {
    // The same fallback as for the music, with the effects' own switch, so the two volumes stay
    // independent.
    return getInt("seVolumeLevel", getSeVolumeEnable() ? static_cast<int>(maxVolumeLevel()) : 0);
}
float CTilvSaveData::getSeVolume() const {
    return static_cast<float>(getSeVolumeLevel()) * volumePerLevel();
}
void CTilvSaveData::setSeVolumeEnable(bool enable) {
    setBool("seVolumeEnable", enable);
}
bool CTilvSaveData::getSeVolumeEnable() const {
    return getBool("seVolumeEnable", true);
}

void CTilvSaveData::setBgmPitchUp(bool enable) {
    setBool("BgmPitchUp", enable);
}
bool CTilvSaveData::getBgmPitchUp() const {
    return getBool("BgmPitchUp", true);
}
void CTilvSaveData::setBgmIndex(int index) {
    // Stored as given, without a range check; whoever uses the index must know how many tracks
    // there are.
    setInt("bgmIndex", index);
}
int CTilvSaveData::getBgmIndex() const {
    return getInt("bgmIndex", 0);
}

void CTilvSaveData::setBgEnable(bool enable) {
    setBool("bgEnable", enable);
}
bool CTilvSaveData::getBgEnable() const {
    return getBool("bgEnable", true);
}
void CTilvSaveData::setVfxEnable(bool enable) {
    setBool("vfxEnable", enable);
}
bool CTilvSaveData::getVfxEnable() const {
    return getBool("vfxEnable", true);
}
void CTilvSaveData::setNumberSizeupEnable(bool enable) {
    setBool("numberSizeupEnable", enable);
}
bool CTilvSaveData::getNumberSizeupEnable() const {
    // Off until the player turns it on, while the two circle size-ups below start switched on.
    return getBool("numberSizeupEnable", false);
}
void CTilvSaveData::setNumberCircleSizeupEnable(bool enable) {
    setBool("numberCircleSizeupEnable", enable);
}
bool CTilvSaveData::getNumberCircleSizeupEnable() const {
    return getBool("numberCircleSizeupEnable", true);
}
void CTilvSaveData::setEnemyCircleSizeupEnable(bool enable) {
    setBool("enemyCircleSizeupEnable", enable);
}
bool CTilvSaveData::getEnemyCircleSizeupEnable() const {
    return getBool("enemyCircleSizeupEnable", true);
}
void CTilvSaveData::setAutoAjust0Enable(bool enable) {
    // The spelling of this key is part of the saved data and of the settings sent with a score, so
    // it has to stay.
    setBool("AutoAjust0", enable);
}
bool CTilvSaveData::getAutoAjust0Enable() const {
    return getBool("AutoAjust0", true);
}
void CTilvSaveData::setAutoAjust1Enable(bool enable) {
    setBool("AutoAjust1", enable);
}
bool CTilvSaveData::getAutoAjust1Enable() const {
    return getBool("AutoAjust1", true);
}
void CTilvSaveData::setInputNumberFormationType(int type) {
    setInt("InputNumberFormationType", type);
}
int CTilvSaveData::getInputNumberFormationType() const {
    return getInt("InputNumberFormationType", 0);
}
void CTilvSaveData::setSingleHandEnable(bool enable) {
    setBool("singleHand", enable);
}
bool CTilvSaveData::getSingleHandEnable() const {
    return getBool("singleHand", false);
}

void CTilvSaveData::setPushNotificationEnable(bool enable) {
    setBool("pushNotificationEnable", enable);
}
bool CTilvSaveData::getPushNotificationEnable() const {
    return getBool("pushNotificationEnable", true);
}

void CTilvSaveData::setHighScore(int score) {
    // Overwrites without comparing, so the caller must first make sure that the new score is
    // higher.
    setInt("highScore", score);
}
int CTilvSaveData::getHighScore() const {
    return getInt("highScore", 0);
}
void CTilvSaveData::setModeHighScore(int score, int practiceMode, int level) {
    setInt(modeHighScoreKey(practiceMode, level).text, score);
}
int CTilvSaveData::getModeHighScore(int practiceMode, int level) const {
    return getInt(modeHighScoreKey(practiceMode, level).text, 0);
}
// Practice keeps one score per practice mode and level. Every other game mode shares the single
// "highScore" entry and ignores both numbers.
int CTilvSaveData::getCurrentGameModeHighScore(CTilvGameTypes::kGameMode gameMode, int practiceMode,
                                               int level) const {
    if (gameMode == CTilvGameTypes::kGameModePractice) {
        return getModeHighScore(practiceMode, level);
    }
    return getHighScore();
}
void CTilvSaveData::setCurrentGameModeHighScore(int score, CTilvGameTypes::kGameMode gameMode,
                                                int practiceMode, int level) {
    // Must branch exactly as the getter above does, or a score would be written to one key and
    // read from another.
    if (gameMode == CTilvGameTypes::kGameModePractice) {
        setModeHighScore(score, practiceMode, level);
    } else {
        setHighScore(score);
    }
}

void CTilvSaveData::setPlayCount(int count) {
    setInt("playCount", count);
}
int CTilvSaveData::getPlayCount() const {
    return getInt("playCount", 0);
}
void CTilvSaveData::setRank(int rank) {
    // The last rank handed in; the getter's 0 means that none has been stored.
    setInt("rank", rank);
}
int CTilvSaveData::getRank() const {
    return getInt("rank", 0);
}
void CTilvSaveData::setAchievementsEnable(int index) {
    // Achievements can only be switched on: no method here takes one back.
    setBool(achievementKey(index).text, true);
}
bool CTilvSaveData::getAchievementsEnable(int index) const {
    return getBool(achievementKey(index).text, false);
}

void CTilvSaveData::setPlusOneLockEnable(bool enable) {
    setBool("plusOneLock", enable);
}
bool CTilvSaveData::getPlusOneLockEnable() const {
    return getBool("plusOneLock", false);
}
void CTilvSaveData::setShareLockEnable(bool enable) {
    setBool("shareLock", enable);
}
bool CTilvSaveData::getShareLockEnable() const {
    return getBool("shareLock", false);
}
void CTilvSaveData::setReviewLockEnable(bool enable) {
    setBool("reviewLock", enable);
}
bool CTilvSaveData::getReviewLockEnable() const {
    // Outside Japanese the lock reads as off whatever is stored. The setter still writes it, so a
    // stored lock counts again once the device language is Japanese.
    if (!CTilvLocalize::isJapanese()) {
        return false;
    }
    return getBool("reviewLock", false);
}
void CTilvSaveData::setReviewTypeBgmLock(bool enable) {
    setBool("ReviewTypeBgmLock", enable);
}
bool CTilvSaveData::getReviewTypeBgmLock() const {
    return getBool("ReviewTypeBgmLock", false);
}
void CTilvSaveData::setReviewEnable(bool enable) {
    setBool("ReviewEnable", enable);
}
bool CTilvSaveData::getReviewEnable() const {
    // On by default, so a new player counts as enabled until something switches it off.
    return getBool("ReviewEnable", true);
}
void CTilvSaveData::setReviewCheckCount(int count) {
    setInt("ReviewCheckCount", count);
}
int CTilvSaveData::getReviewCheckCount() const {
    return getInt("ReviewCheckCount", 0);
}
void CTilvSaveData::setInfomationVersionNumber(int number) {
    setInt("infomationVersionNumber", number);
}
int CTilvSaveData::getInfomationVersionNumber() const {
    return getInt("infomationVersionNumber", 0);
}

void CTilvSaveData::setMoveHighlightCount(int count) {
    setInt("MoveHighlightCount", count);
}
int CTilvSaveData::getMoveHighlightCount() const {
    return getInt("MoveHighlightCount", 0);
}
// Counts calls across runs and returns true once per interval. With an interval of 3 a new save
// goes: 0, so true and 3 is stored; then 2 and 1 with false; then 1 gives true again. Every call
// writes to the store and notifies the listener.
bool CTilvSaveData::checkMoveHighlightCount() {
    const int count = getMoveHighlightCount();
    // The test is "> 1" because the call that finds 1 is the one that answers true; an interval of
    // 0 or 1 therefore gives true every time.
    if (count > 1) {
        setMoveHighlightCount(count - 1);
        return false;
    }
    setMoveHighlightCount(static_cast<int>(CTilvDefine::getInstance()->m_moveHighlightInterval));
    return true;
}

void CTilvSaveData::setVersionCheckerLatestVersion(std::string version) {
    // The same store, flush and notify steps as in setInt, written out for a string. Both uses of
    // the key must match, or the listener hears of the wrong entry.
    store().setStringForKey("VersionCheckerLatestVersion", version);
    store().flush();
    changed("VersionCheckerLatestVersion");
}
std::string CTilvSaveData::getVersionCheckerLatestVersion() const {
    // An empty string means that no version has been stored yet.
    return store().getStringForKey("VersionCheckerLatestVersion", std::string());
}
void CTilvSaveData::setVersionCheckerCount(int count) {
    setInt("VersionCheckerCount", count);
}
int CTilvSaveData::getVersionCheckerCount() const {
    return getInt("VersionCheckerCount", 0);
}

// CTilvScoreSubmission copies these names into the JSON body as they are. The values come from the
// getters, so a setting the player never touched is sent with its default instead of being left
// out.
std::vector<CTilvSaveData::PlaySetting> CTilvSaveData::getPlaySettings() const {
    // Everything a replay needs to touch what the player touched: hit sizes, keypad layout,
    // adjustments, and the effects switch (the laser glow draws from the game's generator).
    return {
        {"AutoAjust0", getAutoAjust0Enable()},
        {"AutoAjust1", getAutoAjust1Enable()},
        {"InputNumberFormationType", getInputNumberFormationType()},
        {"singleHand", getSingleHandEnable()},
        {"enemyCircleSizeupEnable", getEnemyCircleSizeupEnable()},
        {"numberCircleSizeupEnable", getNumberCircleSizeupEnable()},
        {"numberSizeupEnable", getNumberSizeupEnable()},
        {"vfxEnable", getVfxEnable()},
    };
}

void CTilvSaveData::setLeaderboardPlayerId(const std::string& id) {
    store().setStringForKey("leaderboardPlayer", id);
    store().flush();
    changed("leaderboardPlayer");
}
std::string CTilvSaveData::getLeaderboardPlayerId() const {
    return store().getStringForKey("leaderboardPlayer", std::string());
}
// Replaces the whole stored text and does not append, so the caller must pass everything that is
// still waiting.
void CTilvSaveData::setLeaderboardPending(const std::string& submissions) {
    store().setStringForKey("leaderboardPending", submissions);
    store().flush();
    changed("leaderboardPending");
}
std::string CTilvSaveData::getLeaderboardPending() const {
    // Returned exactly as stored, without parsing; empty when nothing was ever saved.
    return store().getStringForKey("leaderboardPending", std::string());
}
