#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/app/CTilvGameTypes.h"

// The typed front over the persistent key-value store: everything that
// outlives a run. It caches nothing: every getter reads the store, every setter
// writes and flushes at once. The keys, types and defaults are the saved
// format of existing installations; never change them.
//
// It is a store and nothing more: what a change means elsewhere (the effect
// volume heard at once, the reminders) is done by the change listener that
// the application installs at start, so the store knows no other class.
class CTilvSaveData {
public:
    static CTilvSaveData& GetInstance();
    virtual ~CTilvSaveData();

    void init() {}

    // Called after every write with the key written. One listener; installing another replaces it.
    using ChangeListener = std::function<void(const std::string& key)>;
    void setChangeListener(ChangeListener listener) { m_changeListener = std::move(listener); }

    // Volume levels are 0..4; the volume is level x 0.25. Setters clamp.
    void setBgmVolumeLevel(unsigned int level);
    int getBgmVolumeLevel() const;
    float getBgmVolume() const;
    void setBgmVolumeEnable(bool enable);
    bool getBgmVolumeEnable() const;
    void setSeVolumeLevel(unsigned int level);
    int getSeVolumeLevel() const;
    float getSeVolume() const;
    void setSeVolumeEnable(bool enable);
    bool getSeVolumeEnable() const;
    void setBgmPitchUp(bool enable);
    bool getBgmPitchUp() const;
    void setBgmIndex(int index);
    int getBgmIndex() const;

    void setBgEnable(bool enable);
    bool getBgEnable() const;
    void setVfxEnable(bool enable);
    bool getVfxEnable() const;
    void setNumberSizeupEnable(bool enable);
    bool getNumberSizeupEnable() const;
    void setNumberCircleSizeupEnable(bool enable);
    bool getNumberCircleSizeupEnable() const;
    void setEnemyCircleSizeupEnable(bool enable);
    bool getEnemyCircleSizeupEnable() const;
    void setAutoAjust0Enable(bool enable);
    bool getAutoAjust0Enable() const;
    void setAutoAjust1Enable(bool enable);
    bool getAutoAjust1Enable() const;
    void setInputNumberFormationType(int type);
    int getInputNumberFormationType() const;
    void setSingleHandEnable(bool enable);
    bool getSingleHandEnable() const;

    void setPushNotificationEnable(bool enable);
    bool getPushNotificationEnable() const;

    void setHighScore(int score);
    int getHighScore() const;
    void setModeHighScore(int score, int practiceMode, int level);
    int getModeHighScore(int practiceMode, int level) const;
    // The high score of a game mode: in Practice Mode that of its stage, else the Try Mode one.
    int getCurrentGameModeHighScore(CTilvGameTypes::kGameMode gameMode, int practiceMode,
                                    int level) const;
    void setCurrentGameModeHighScore(int score, CTilvGameTypes::kGameMode gameMode,
                                     int practiceMode, int level);

    void setPlayCount(int count);
    int getPlayCount() const;
    void setRank(int rank);
    int getRank() const;
    // Sets the flag of achievement `index`; flags are never cleared.
    void setAchievementsEnable(int index);
    bool getAchievementsEnable(int index) const;

    void setPlusOneLockEnable(bool enable);
    bool getPlusOneLockEnable() const;
    void setShareLockEnable(bool enable);
    bool getShareLockEnable() const;
    void setReviewLockEnable(bool enable);
    // Always false on devices that are not Japanese.
    bool getReviewLockEnable() const;
    void setReviewTypeBgmLock(bool enable);
    bool getReviewTypeBgmLock() const;
    void setReviewEnable(bool enable);
    bool getReviewEnable() const;
    void setReviewCheckCount(int count);
    int getReviewCheckCount() const;
    void setInfomationVersionNumber(int number);
    int getInfomationVersionNumber() const;

    void setMoveHighlightCount(int count);
    int getMoveHighlightCount() const;
    // Whether a menu item should pulse this time: once every ten calls, counted
    // across callers and runs, starting with the first.
    bool checkMoveHighlightCount();

    // The settings that change how a game plays, by saved key: a score submission carries them,
    // so that the game can be replayed as it was played.
    using PlaySetting = std::pair<const char*, std::variant<bool, int>>;
    std::vector<PlaySetting> getPlaySettings() const;

    // The leaderboard: this installation's player id there (empty before the first
    // registration) and the submissions not yet sent (a JSON array of their bodies).
    void setLeaderboardPlayerId(const std::string& id);
    std::string getLeaderboardPlayerId() const;
    void setLeaderboardPending(const std::string& submissions);
    std::string getLeaderboardPending() const;

    void setVersionCheckerLatestVersion(std::string version);
    std::string getVersionCheckerLatestVersion() const;
    void setVersionCheckerCount(int count);
    int getVersionCheckerCount() const;

private:
    CTilvSaveData() = default;
    void setBool(const char* key, bool value);
    void setInt(const char* key, int value);
    void changed(const std::string& key) const;

    ChangeListener m_changeListener;
};
