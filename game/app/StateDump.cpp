/*
 * Snapshots the session for diagnostics as one JSON object, joining the caller's frame, time and
 * draw-call figures with values read from the game manager, the tutorial manager and the
 * scheduler. It reads their fields without changing them, so taking a dump does not disturb the
 * game.
 */
#include "game/app/StateDump.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvTutorialManager.h"

namespace {

const char* stateName(CTilvGameManager::kGameState state) {
    switch (state) {
        case CTilvGameManager::kGameStateIdle:
            return "idle";
        case CTilvGameManager::kGameStateStart:
            return "start";
        case CTilvGameManager::kGameStateActive:
            return "active";
        case CTilvGameManager::kGameStateEnd:
            return "end";
    }
    // Reached for a value outside the four states; without it the function could end with no
    // return value.
    return "idle";
}

}  // namespace

nlohmann::json StateDump::capture(uint64_t frame, double time, int drawCalls) {
    const CTilvGameManager& gm = CTilvGameManager::GetInstance();
    const CTilvTutorialManager& tutorial = CTilvTutorialManager::GetInstance();
    nlohmann::json dump;
    dump["frame"] = frame;
    dump["t"] = time;
    dump["state"] = stateName(gm.m_state);
    dump["paused"] = gm.m_isPause;
    dump["timeScale"] = eng::Director::getInstance()->getScheduler()->getTimeScale();
    // A mode other than Try is reported as practice.
    dump["mode"] = gm.m_gameMode == CTilvGameManager::kGameModeTry ? "try" : "practice";
    dump["stage"] = gm.m_stageIndex;
    dump["practiceMode"] = static_cast<int>(gm.m_practiceMode);
    dump["level"] = gm.m_level;
    dump["combo"] = gm.m_conbo;
    dump["comboTime"] = gm.m_conboTime;
    dump["menu"] = nullptr;
    dump["modal"] = nullptr;
    dump["tutorial"] = {{"running", tutorial.tutorialRunning},
                        {"stage", tutorial.tutorialStage},
                        {"step", tutorial.tutorialStep}};
    dump["drawCalls"] = drawCalls;
    return dump;
}
