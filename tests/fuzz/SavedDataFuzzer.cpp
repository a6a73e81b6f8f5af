// The saved-data file as the game meets it at start: the store read through its file backend,
// every saved value read through the game's typed front, one counter written back and flushed.
// Any file gives defaults where it cannot be read, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/posix/JsonFileUserDefaultBackend.h"
#include "engine/services/UserDefault.h"
#include "game/app/CTilvGameTypes.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

// Stages are modes 0..3 by levels; more than the game has, so unknown keys are read too.
constexpr int kModes = 4;
constexpr int kLevels = 8;
constexpr int kAchievements = 32;

void readEverything(const CTilvSaveData& save) {
    (void)save.getBgmVolume();
    (void)save.getBgmVolumeEnable();
    (void)save.getSeVolume();
    (void)save.getSeVolumeEnable();
    (void)save.getBgmPitchUp();
    (void)save.getBgmIndex();
    (void)save.getBgEnable();
    (void)save.getVfxEnable();
    (void)save.getNumberSizeupEnable();
    (void)save.getNumberCircleSizeupEnable();
    (void)save.getEnemyCircleSizeupEnable();
    (void)save.getAutoAjust0Enable();
    (void)save.getAutoAjust1Enable();
    (void)save.getInputNumberFormationType();
    (void)save.getSingleHandEnable();
    (void)save.getPushNotificationEnable();
    (void)save.getHighScore();
    for (int mode = 0; mode < kModes; ++mode) {
        for (int level = 0; level < kLevels; ++level) {
            (void)save.getModeHighScore(mode, level);
        }
    }
    (void)save.getCurrentGameModeHighScore(CTilvGameTypes::kGameModeTry, 0, 0);
    (void)save.getPlayCount();
    (void)save.getRank();
    for (int i = 0; i < kAchievements; ++i) {
        (void)save.getAchievementsEnable(i);
    }
    (void)save.getPlusOneLockEnable();
    (void)save.getShareLockEnable();
    (void)save.getReviewLockEnable();
    (void)save.getReviewTypeBgmLock();
    (void)save.getReviewEnable();
    (void)save.getReviewCheckCount();
    (void)save.getInfomationVersionNumber();
    (void)save.getMoveHighlightCount();
    (void)save.getVersionCheckerLatestVersion();
    (void)save.getVersionCheckerCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool muted = eng::setLogMuted(true);
    (void)muted;
    const std::string path = FuzzScratch::write(
        "UserDefault.json", std::string(reinterpret_cast<const char*>(data), size));
    eng::UserDefault& store = eng::UserDefault::getInstance();
    store.setBackend(std::make_unique<eng::JsonFileUserDefaultBackend>(path));
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    readEverything(save);
    // A write at start, as every launch makes one; it flushes the whole store back.
    (void)save.checkMoveHighlightCount();
    store.flush();
    // What was written reads back as a store.
    store.setBackend(std::make_unique<eng::JsonFileUserDefaultBackend>(path));
    readEverything(save);
    store.setBackend(nullptr);
    FuzzScratch::clear();
    return 0;
}
