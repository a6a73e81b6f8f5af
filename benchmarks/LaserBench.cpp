// The heaviest laser frame: a combo-9 volley of 10 lasers in flight towards one of 8 enemies
// (stand-in sprites), the glow active, over the background gradient. Each benchmark iteration
// fires a volley untimed, lets every laser leave the start, then times 20 frames of flight one by
// one (game step, scene visit, render and, on GL, the wait for the frame to finish). Counters:
// the frame's main-thread CPU time (median, 95th percentile, worst) and wall time, and the last
// frame's draw calls and render-target switches.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Rand48.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/UserDefault.h"
#include "game/app/CTilvApplication.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/widgets/CTilvBlur.h"
#include "game/widgets/CTilvLaserManager.h"
#include "game/widgets/CTilvLaserPatternManager.h"
#include "tests/game/fakes/BlurHostLayer.h"

namespace {

constexpr int kEnemies = 8;
constexpr int kTimedFrames = 20;
constexpr int kWarmFrames = 10;  // the last laser leaves 0.27 s after the first
constexpr float kFrame = 1.0f / 60.0f;

// Reads the calling thread's own CPU clock, which stands still while the thread is blocked, so
// waiting for the GPU shows in the wall time and not here. Seconds and nanoseconds are joined as
// microseconds: 2 s and 500 ns give 2000000.5.
double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// CPU time of the whole process: a software GL rasterises on threads of its own.
double processCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The value below which the given fraction of the samples lie.
double quantile(std::vector<double> v, double fraction) {
    // The vector is a copy, so sorting leaves the caller's samples in frame order. The index below
    // is cut to a whole number: for 1000 samples, 0.5 gives 499.5 and picks index 499, 0.95 picks
    // 949 and 1.0 the last. The empty test guards size() - 1, which would wrap round on an empty
    // vector.
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[static_cast<std::size_t>(fraction * (v.size() - 1))];
}

// Sets the process-wide singletons to a known state before any node is built. The search paths and
// the visible size come first because the sprites and the layers below are created against them.
eng::Scene* buildPlayfield() {
    eng::UserDefault::getInstance().setBackend(std::make_unique<eng::MemoryUserDefaultBackend>());
    auto& files = eng::FileUtils::getInstance();
    files.setResourceRoot(KOBETA_ASSET_DIR);
    files.setSearchPaths({"image", "particle"});
    files.setSearchResolutionsOrder({"sd"});
    auto* director = eng::Director::getInstance();
    director->reset();
    director->setVisibleRect(eng::Rect(0, 0, 320, 568));
    director->setWinSize(eng::Size(320, 568));
    auto* scene = eng::Scene::create();
    director->runWithScene(scene);
    CTilvGameManager::GetInstance().init();
    auto* host = BlurHostLayer::create();
    host->addChild(eng::LayerGradient::create({0, 16, 38, 255}, {20, 50, 120, 255}), 0);
    host->addChild(CTilvGameManager::GetInstance().m_laserLayer.get(), 10);
    for (int i = 0; i < kEnemies; ++i) {
        auto* enemy = eng::Sprite::create("light_circle00.png");
        // Four columns and two rows: x is 40, 120, 200 or 280 and y is 330 or 420. Enemy 6 lands
        // at 40 + 80 * 2 = 200 and 330 + 90 * 1 = 420, the point given to the volley in
        // runVolleys, so a change to this grid must be matched there.
        enemy->setPosition(eng::Vec2(40.0f + 80.0f * (i % 4), 330.0f + 90.0f * (i / 4)));
        host->addChild(enemy, 100);
    }
    scene->addChild(host);
    CTilvBlur::GetInstance().init(host);
    CTilvLaserPatternManager::GetInstance().init();
    // A fixed seed makes the values drawn from this generator repeat from run to run.
    eng::Rand48::shared().seed48(42);
    return scene;
}

// The laser layer is held by the game manager and outlives the benchmark, so it is emptied and
// taken off the old host, ready for the next buildPlayfield to add it again. Textures go last,
// after the pool has let go of its nodes.
void tearDown() {
    CTilvBlur::GetInstance().init(nullptr);
    eng::Node* layer = CTilvGameManager::GetInstance().m_laserLayer.get();
    layer->removeAllChildren();
    layer->removeFromParent();
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance().clear();
    eng::TextureCache::getInstance().removeAllTextures();
}

void runVolleys(benchmark::State& state, eng::RenderBackend* backend, bool finish) {
    eng::RefPtr<eng::Scene> scene = buildPlayfield();
    eng::Renderer renderer(backend);
    renderer.setScreen({0, 0, 320, 568}, {320, 568});
    auto* director = eng::Director::getInstance();
    // With this hook a mainLoop call draws as well as steps, so one timed call covers the whole
    // frame, including the wait when finish is set.
    director->setDrawHook([&](eng::Scene* s) {
        s->visit(&renderer, eng::Mat4());
        renderer.render();
        if (finish) {
            eng::DesktopWindow::finishDrawing();
        }
    });
    eng::Node* layer = CTilvGameManager::GetInstance().m_laserLayer.get();
    std::vector<double> cpu;
    std::vector<double> processCpu;
    std::vector<double> wall;
    int lasersInFlight = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Lasers left over from the previous iteration are dropped, so each iteration times a
        // single volley.
        layer->removeAllChildren();
        CTilvLaserManager::create(0.0f, eng::Vec2(200, 420), 10, 9, true);
        for (int i = 0; i < kWarmFrames; ++i) {
            director->mainLoop(kFrame);
        }
        state.ResumeTiming();
        for (int i = 0; i < kTimedFrames; ++i) {
            const double c0 = threadCpuMicros();
            const double p0 = processCpuMicros();
            // The wall clock is read last before the frame and first after it, which keeps the
            // cost of the CPU clock calls out of the wall time.
            const auto w0 = std::chrono::steady_clock::now();
            director->mainLoop(kFrame);
            const auto w1 = std::chrono::steady_clock::now();
            cpu.push_back(threadCpuMicros() - c0);
            processCpu.push_back(processCpuMicros() - p0);
            wall.push_back(std::chrono::duration<double, std::micro>(w1 - w0).count());
        }
        lasersInFlight = CTilvLaserManager::getActiveLaserNum();
    }
    state.counters["frame_cpu_median_us"] = quantile(cpu, 0.5);
    state.counters["frame_cpu_p95_us"] = quantile(cpu, 0.95);
    state.counters["frame_cpu_worst_us"] = quantile(cpu, 1.0);
    state.counters["frame_process_cpu_median_us"] = quantile(processCpu, 0.5);
    state.counters["frame_process_cpu_p95_us"] = quantile(processCpu, 0.95);
    state.counters["frame_wall_median_us"] = quantile(wall, 0.5);
    state.counters["frame_wall_p95_us"] = quantile(wall, 0.95);
    state.counters["frame_wall_worst_us"] = quantile(wall, 1.0);
    state.counters["draw_calls"] = renderer.getDrawCallCount();
    state.counters["target_switches"] = renderer.getRenderTargetSwitchCount();
    state.counters["lasers"] = lasersInFlight;
    // Items are frames: 50 iterations of 20 timed frames give 1000, the same number of samples as
    // the quantiles above are taken from.
    state.SetItemsProcessed(state.iterations() * kTimedFrames);
    // The hook refers to the local renderer and finish flag, so it must be cleared before this
    // function returns.
    director->setDrawHook(nullptr);
    // The local reference goes before tearDown, or it would keep the scene alive while the
    // textures are removed.
    scene = nullptr;
    tearDown();
}

void BM_LaserVolleyNullBackend(benchmark::State& state) {
    eng::NullBackend backend;
    backend.setKeepVertices(false);
    runVolleys(state, &backend, false);
}
BENCHMARK(BM_LaserVolleyNullBackend)->Iterations(50)->Unit(benchmark::kMillisecond);

// The last argument of setenv is 0, so a video driver already set in the environment is kept.
void BM_LaserVolleyGLOffscreen(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::DesktopWindow window;
    eng::DesktopWindow::Options options;
    options.designSize = CTilvApplication::kDesignResolution;
    options.windowSize = eng::Size(320, 568);
    options.vsync = false;
    if (!window.open(options)) {
        state.SkipWithError("no GLES 2 context");
        return;
    }
    {
        // The inner block ends the backend's life while the window is still open, since GL objects
        // can only be deleted with their context present.
        eng::GLES2Backend backend;
        runVolleys(state, &backend, true);
    }
    eng::AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_LaserVolleyGLOffscreen)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
