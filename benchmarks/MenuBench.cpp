// The menus while they slide in, in the game as the executable launches it headless (the null
// renderer, the main scene's background and its star particles under the menu). Each iteration
// builds the menu, hands it over as the game does, and times every frame of its opening (until
// the menu is open) around the director's frame. Counters: the frame's CPU time (median, 95th
// percentile, worst) and its draw calls (median, worst).
//
// BM_MenuOpening/0 is the top menu of a player who has finished the tutorial, /1 the practice
// grid (24 stages with stars and locks) and /2 the results of a practice game with a tip.

#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/support/HeadlessGame.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuGameOver.h"
#include "game/menus/CTilvMenuMode.h"
#include "game/menus/CTilvMenuTop.h"
#include "game/settings/CTilvSaveData.h"

namespace {

// Long enough for every opening; a menu still opening after it counts as a fault.
constexpr int kMaxOpeningFrames = 600;
constexpr const char* kLabels[] = {"top menu", "practice grid", "game-over menu"};

CTilvMenuNode* build(int which) {
    switch (which) {
        case 0:
            return CTilvMenuTop::create(CTilvMenuNode::kTagMenu);
        case 1:
            return CTilvMenuMode::create(CTilvMenuNode::kTagMenu);
        default:
            return CTilvMenuGameOver::create(CTilvMenuNode::kTagMenu);
    }
}

void prepareSave() {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    save.setAchievementsEnable(0);  // the tutorial is done: the full top menu
    save.setAchievementsEnable(1);
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    session.m_gameMode = CTilvGameManager::kGameModePractice;
    session.m_stageIndex = 4;
}

void BM_MenuOpening(benchmark::State& state) {
    HeadlessGame& game = HeadlessGame::get();
    if (!game.isReady()) {
        state.SkipWithError("the headless game could not be set up");
        return;
    }
    prepareSave();
    const int which = static_cast<int>(state.range(0));
    GameLoop& loop = game.loop();
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    std::vector<double> cpu;
    std::vector<double> drawCalls;
    bool stuck = false;
    for (auto _ : state) {
        CTilvMenuNode* menu = build(which);
        CTilvMenuFlow::passControl(session.m_currentMenu.get(), menu);
        int frames = 0;
        double start = 0.0;
        loop.run(
            [&] {
                start = threadCpuMicros();
                return menu->menuState == CTilvMenuNode::kMenuStateOpening &&
                       frames < kMaxOpeningFrames;
            },
            [&] {
                cpu.push_back(threadCpuMicros() - start);
                drawCalls.push_back(loop.getDrawCallCount());
                ++frames;
            });
        stuck = stuck || frames >= kMaxOpeningFrames;
        // The dialogs a menu opens (the greeting) go with it.
        if (session.m_currentModal) {
            session.m_currentModal->removeFromParent();
            session.m_currentModal.reset();
        }
    }
    if (stuck) {
        state.SkipWithError("a menu never finished opening");
    }
    state.counters["frame_cpu_median_us"] = quantile(cpu, 0.5);
    state.counters["frame_cpu_p95_us"] = quantile(cpu, 0.95);
    state.counters["frame_cpu_worst_us"] = quantile(cpu, 1.0);
    state.counters["draw_calls_median"] = quantile(drawCalls, 0.5);
    state.counters["draw_calls_worst"] = quantile(drawCalls, 1.0);
    state.SetLabel(kLabels[which]);
}
BENCHMARK(BM_MenuOpening)->DenseRange(0, 2)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
