// One play screen's worth of drawing, made of the game's own nodes: the background gradient, 60
// circles (the glowing disc and its label, as keys with their digit or as enemies with their
// question), the field's star particles, a laser tail and a glass shatter kept emitting. Measured
// on the null backend (the renderer's own CPU work) and on GL offscreen
// (SDL_VIDEODRIVER=offscreen), with the draw calls of a frame as counters.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/services/UserDefault.h"
#include "game/app/CTilvApplication.h"
#include "game/app/CTilvDefine.h"
#include "game/widgets/CTilvCircle.h"

namespace {

// Laid out by buildScreen as 6 columns and 10 rows. The last circle, 59, sits at x = 30 + 52 * 5 =
// 290 and y = 40 + 50 * 9 = 490, still inside the 320 by 568 design area; a larger count adds rows
// upwards.
constexpr int kCircles = 60;
constexpr float kDiscScale = 0.5f;
constexpr float kFrame = 1.0f / 60.0f;
// Particles reach their steady number after a few seconds of emission.
constexpr int kWarmFrames = 180;
constexpr const char* kParticles[] = {"bg.plist", "laserTail.plist", "glassShatterCircle00.plist"};

void setUpAssets() {
    eng::UserDefault::getInstance().setBackend(std::make_unique<eng::MemoryUserDefaultBackend>());
    auto& files = eng::FileUtils::getInstance();
    files.setResourceRoot(KOBETA_ASSET_DIR);
    files.setSearchPaths({"font", "image", "image/BG", "image/button", "particle"});
    files.setSearchResolutionsOrder({"hd"});
    auto* director = eng::Director::getInstance();
    director->reset();
    director->setVisibleRect(eng::Rect(0, 0, 320, 568));
    director->setWinSize(eng::Size(320, 568));
    // Two pixels to a point, in step with the hd images and with the 640 by 1136 pixel screen that
    // runFrames sets for the 320 by 568 design size.
    director->setContentScaleFactor(2.0f);
}

eng::LayerGradient* background() {
    const CTilvDefine* d = CTilvDefine::getInstance();
    // The tuned colours are floats; the cast drops the fraction (38.9 becomes 38) and is only
    // defined while the value fits 0 to 255.
    const auto channel = [](float v) { return static_cast<uint8_t>(v); };
    return eng::LayerGradient::create(
        {channel(d->m_bgTopColorR), channel(d->m_bgTopColorG), channel(d->m_bgTopColorB), 255},
        {channel(d->m_bgBottomColorR), channel(d->m_bgBottomColorG), channel(d->m_bgBottomColorB),
         255},
        eng::Vec2(0.0f, -1.0f));
}

// enemies: question labels in the question font, else key digits in the menu font.
eng::Scene* buildScreen(bool enemies) {
    auto* scene = eng::Scene::create();
    scene->addChild(background());
    for (int i = 0; i < kCircles; ++i) {
        auto* circle =
            CTilvCircle::create(eng::Vec2(30.0f + 52.0f * (i % 6), 40.0f + 50.0f * (i / 6)));
        circle->setSprite(i % 2 == 0, kDiscScale);
        if (enemies) {
            // Gives sums of varied text: circle 0 shows 10+1, circle 8 shows 18+9 and circle 59
            // shows 69+6.
            circle->setEnemyLabel(std::to_string(i + 10) + "+" + std::to_string(i % 9 + 1),
                                  eng::Color3B::white());
        } else {
            // The 60 circles go through the ten digits six times.
            circle->setPushButtonLabel(i % 10, 0.5f, 0.5f);
        }
        scene->addChild(circle);
    }
    for (const char* file : kParticles) {
        // A file that yields no particle system is skipped, and the particles counter is then
        // lower.
        if (auto* particles = eng::ParticleSystem::create(file)) {
            // Endless emission stops a one-shot effect such as the shatter from dying out during
            // the warm-up. Duration and seed are set before resetSystem so that the restarted
            // system runs with them.
            particles->setDuration(eng::ParticleSystem::kDurationInfinity);
            particles->setPosition(eng::Vec2(160, 284));
            particles->setRandomSeed(7);
            particles->resetSystem();
            // Runs 180 steps of 1/60 s, three simulated seconds, before the measurement starts.
            for (int f = 0; f < kWarmFrames; ++f) {
                particles->update(kFrame);
            }
            scene->addChild(particles);
        }
    }
    return scene;
}

// Looks at direct children only, which is enough because buildScreen adds the particle systems
// straight to the scene.
int particleCount(eng::Scene* scene) {
    int count = 0;
    for (eng::Node* child : scene->getChildren()) {
        if (auto* particles = dynamic_cast<eng::ParticleSystem*>(child)) {
            count += particles->getParticleCount();
        }
    }
    return count;
}

// Visits and renders the scene directly instead of going through the director, so no step runs
// between frames and the measured time is drawing alone. The benchmark argument picks the labels:
// 0 for key digits, anything else for enemy questions.
void runFrames(benchmark::State& state, eng::RenderBackend* backend, bool finish) {
    const bool enemies = state.range(0) != 0;
    setUpAssets();
    eng::RefPtr<eng::Scene> scene = buildScreen(enemies);
    eng::Renderer renderer(backend);
    renderer.setScreen({0, 0, 640, 1136}, {320, 568});
    for (auto _ : state) {
        scene->visit(&renderer, eng::Mat4());
        renderer.render();
        if (finish) {
            eng::DesktopWindow::finishDrawing();
        }
    }
    // Read after the loop and while the scene still exists, since particleCount walks its
    // children.
    state.counters["draw_calls"] = renderer.getDrawCallCount();
    state.counters["commands"] = renderer.getCommandCount();
    state.counters["quads"] = static_cast<double>(renderer.getQuadCount());
    state.counters["particles"] = particleCount(scene.get());
    state.SetLabel(enemies ? "enemies with questions" : "keys with digits");
    // Nodes are released first, through this reference, the director and the pool; the texture and
    // font caches are emptied after that, once the nodes using them have been let go.
    scene = nullptr;
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance().clear();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::FontCache::getInstance().removeAllFonts();
}

void BM_PlayScreenNullBackend(benchmark::State& state) {
    eng::NullBackend backend;
    backend.setKeepVertices(false);
    runFrames(state, &backend, false);
}
BENCHMARK(BM_PlayScreenNullBackend)->Arg(0)->Arg(1);

void BM_PlayScreenGLOffscreen(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::DesktopWindow window;
    eng::DesktopWindow::Options options;
    options.designSize = CTilvApplication::kDesignResolution;
    options.windowSize = eng::Size(640, 1136);
    options.vsync = false;
    if (!window.open(options)) {
        state.SkipWithError("no GLES 2 context");
        return;
    }
    {
        eng::GLES2Backend backend;
        runFrames(state, &backend, true);
    }
    // Runs after the backend is gone but before the window closes on return.
    eng::AutoreleasePool::getInstance().clear();
}
// Wall time is used because the drawing may happen outside the main thread, where its CPU time
// would miss it.
BENCHMARK(BM_PlayScreenGLOffscreen)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
