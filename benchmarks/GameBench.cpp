// Whole bot games played headless, built as the kobeta executable builds them (saved data in
// memory, silent audio, no network, the null renderer). Each frame is timed around the director's
// frame (the headless runtime's step: game update, actions, scene visit and the null backend's
// render); the bot's choice of tap before it is not. Counters: the frame's CPU time (median,
// 95th percentile, worst), simulated frames per second of wall time, the enemies on the field and
// the lasers in flight.
//
// BM_BotGame plays Practice Mode stage 0 as tuned (the bot at its usual speed keeps about five
// enemies on the field). BM_BotGameEightEnemies lets the entry bring up to eight enemies, one
// second apart, keeps the bot's hands off until eight are on the field, then lets a slower bot
// (one second between taps) play the rest of the game; the _8plus counters take only the frames
// with at least eight enemies on the field.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "benchmarks/support/HeadlessGame.h"
#include "game/app/CTilvDefine.h"
#include "game/gameplay/CTilvEnemy.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/harness/GameBot.h"
#include "game/harness/GameLoop.h"
#include "game/widgets/CTilvLaserManager.h"

namespace {

constexpr int kPracticeStage = 0;
constexpr int kFieldEnemies = 8;
// Enemies reach the keypad in about 13 s: eight must come faster than three seconds apart.
constexpr float kFieldEntryInterval = 1.0f;

int enemiesOnField() {
    int count = 0;
    for (eng::Node* child : CTilvGameManager::GetInstance().m_enemyLayer->getChildren()) {
        count += dynamic_cast<CTilvEnemy*>(child) != nullptr ? 1 : 0;
    }
    return count;
}

void startPractice() {
    CTilvGameManager& gm = CTilvGameManager::GetInstance();
    gm.m_gameMode = CTilvGameManager::kGameModePractice;
    gm.m_stageIndex = kPracticeStage;
    gm.m_practiceMode = CTilvQuestion::getMode(kPracticeStage);
    gm.m_level = CTilvQuestion::getLevel(kPracticeStage);
    gm.toStartActiveGame();
}

struct GameResult {
    std::vector<double> frameCpu;  // microseconds
    std::vector<int> enemies;
    double laserSum = 0.0;   // lasers in flight, summed over the timed frames
    long framesStepped = 0;  // every frame since the bot started, timed or not
    double wallSeconds = 0.0;
};

// Plays one game to its end. The bot starts once `botMayPlay` says so; from then on, frames of
// active play are timed.
GameResult playGame(int reactionFrames, const std::function<bool()>& botMayPlay) {
    HeadlessGame& game = HeadlessGame::get();
    GameLoop& loop = game.loop();
    CTilvGameManager& gm = CTilvGameManager::GetInstance();
    startPractice();
    GameBot bot(reactionFrames);
    std::optional<eng::Vec2> pendingEnd;
    bool botStarted = false;
    bool wasPlaying = false;
    double cpuStart = 0.0;
    GameResult result;
    auto wallStart = std::chrono::steady_clock::now();
    auto beforeFrame = [&]() {
        if (pendingEnd) {
            loop.touchEnded(*pendingEnd);
            pendingEnd.reset();
        }
        // Over once the game has been played and has left the field.
        if (wasPlaying && gm.m_state == CTilvGameManager::kGameStateIdle) {
            return false;
        }
        wasPlaying |= gm.m_state != CTilvGameManager::kGameStateIdle;
        if (!botStarted && botMayPlay()) {
            botStarted = true;
            wallStart = std::chrono::steady_clock::now();
        }
        if (botStarted) {
            if (const auto tap = bot.nextTap()) {
                loop.touchBegan(*tap);
                pendingEnd = *tap;
            }
        }
        cpuStart = threadCpuMicros();
        return true;
    };
    auto afterFrame = [&]() {
        const double cpu = threadCpuMicros() - cpuStart;
        result.framesStepped += botStarted ? 1 : 0;
        if (botStarted && gm.m_state == CTilvGameManager::kGameStateActive) {
            result.frameCpu.push_back(cpu);
            result.enemies.push_back(enemiesOnField());
            result.laserSum += CTilvLaserManager::getActiveLaserNum();
        }
    };
    loop.run(beforeFrame, afterFrame);
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

void report(benchmark::State& state, const std::vector<GameResult>& games) {
    std::vector<double> cpu;
    std::vector<double> enemies;
    double wall = 0.0;
    double frames = 0.0;
    double stepped = 0.0;
    double lasers = 0.0;
    for (const GameResult& g : games) {
        cpu.insert(cpu.end(), g.frameCpu.begin(), g.frameCpu.end());
        enemies.insert(enemies.end(), g.enemies.begin(), g.enemies.end());
        wall += g.wallSeconds;
        frames += static_cast<double>(g.frameCpu.size());
        stepped += static_cast<double>(g.framesStepped);
        lasers += g.laserSum;
    }
    double enemySum = 0.0;
    for (double e : enemies) {
        enemySum += e;
    }
    state.counters["frame_cpu_median_us"] = quantile(cpu, 0.5);
    state.counters["frame_cpu_p95_us"] = quantile(cpu, 0.95);
    state.counters["frame_cpu_worst_us"] = quantile(cpu, 1.0);
    state.counters["lasers_mean"] = frames > 0.0 ? lasers / frames : 0.0;
    state.counters["sim_fps"] = wall > 0.0 ? stepped / wall : 0.0;
    state.counters["timed_frames"] = frames;
    state.counters["enemies_min"] = quantile(enemies, 0.0);
    state.counters["enemies_median"] = quantile(enemies, 0.5);
    state.counters["enemies_max"] = quantile(enemies, 1.0);
    state.counters["enemies_mean"] = enemies.empty() ? 0.0 : enemySum / enemies.size();
    // The same frames, counting only those with at least eight enemies on the field.
    std::vector<double> crowded;
    for (std::size_t i = 0; i < cpu.size(); ++i) {
        if (enemies[i] >= kFieldEnemies) {
            crowded.push_back(cpu[i]);
        }
    }
    state.counters["frames_8plus"] = static_cast<double>(crowded.size());
    state.counters["frame_cpu_median_8plus_us"] = quantile(crowded, 0.5);
    state.counters["frame_cpu_worst_8plus_us"] = quantile(crowded, 1.0);
}

void BM_BotGame(benchmark::State& state) {
    if (!HeadlessGame::get().isReady()) {
        state.SkipWithError("the headless game could not be set up");
        return;
    }
    std::vector<GameResult> games;
    for (auto _ : state) {
        games.push_back(playGame(GameBot::kReactionFrames, [] { return true; }));
    }
    report(state, games);
}
BENCHMARK(BM_BotGame)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BotGameEightEnemies(benchmark::State& state) {
    if (!HeadlessGame::get().isReady()) {
        state.SkipWithError("the headless game could not be set up");
        return;
    }
    CTilvDefine* define = CTilvDefine::getInstance();
    const CTilvDefine tuned = *define;
    define->m_enemyMaxNum = static_cast<float>(kFieldEnemies);
    define->m_enemyEntryInterval = kFieldEntryInterval;
    std::vector<GameResult> games;
    for (auto _ : state) {
        games.push_back(playGame(static_cast<int>(state.range(0)),
                                 [] { return enemiesOnField() >= kFieldEnemies; }));
    }
    *define = tuned;
    report(state, games);
}
BENCHMARK(BM_BotGameEightEnemies)
    ->ArgName("reaction_frames")
    ->Arg(60)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
