#include "game/harness/GameStart.h"

#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/gameplay/CTilvReplayRecorder.h"

void GameStart::startGame(const LaunchOptions& options) {
    CTilvGameManager& gm = CTilvGameManager::GetInstance();
    if (options.start == LaunchOptions::StartKind::Try) {
        // --seed is the game's seed too, so that a recorded game replays from it.
        if (options.seed) {
            CTilvReplayRecorder::GetInstance().setNextSeed(static_cast<uint32_t>(*options.seed));
        }
        gm.m_gameMode = CTilvGameManager::kGameModeTry;
        CTilvQuestion::GetInstance().initQuestionLevel(gm.m_gameMode, gm.m_practiceMode, gm.m_level,
                                                       gm.m_stageIndex);
    } else {
        const int stage = options.practiceStage;
        gm.m_gameMode = CTilvGameManager::kGameModePractice;
        gm.m_stageIndex = stage;
        gm.m_practiceMode = CTilvQuestion::getMode(stage);
        gm.m_level = CTilvQuestion::getLevel(stage);
    }
    // As the music menu before a game would: the saved track plays.
    CTilvSound& sound = CTilvSound::GetInstance();
    sound.setBgmIndex(sound.loadBgmIndex());
    sound.playBgm();
    gm.toStart();
}
