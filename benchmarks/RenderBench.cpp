// One play screen's worth of drawing: a background gradient, 60 circle sprites each with a label
// stand-in, and three quad groups standing in for particle systems. Measured on the null backend
// (the renderer's own CPU work) and on GL offscreen (SDL_VIDEODRIVER=offscreen), with the draw
// calls of a frame as counters.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kCircles = 60;
constexpr int kParticleGroups = 3;
constexpr int kParticlesPerGroup = 150;

// Quads of one texture and blend queued as one command, as a particle system will.
class QuadGroup : public eng::Node {
public:
    static QuadGroup* create(eng::Texture2D* texture, int count) {
        auto* group = new QuadGroup();
        group->m_texture = texture;
        group->m_quads.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>((i * 37) % 300);
            const float y = static_cast<float>((i * 53) % 540);
            const eng::Color4B c{200, 120, 60, 200};
            group->m_quads[static_cast<std::size_t>(i)] = {
                {x, y, c, 0, 1}, {x + 8, y, c, 1, 1}, {x, y + 8, c, 0, 0}, {x + 8, y + 8, c, 1, 0}};
        }
        group->autorelease();
        return group;
    }
    void draw(eng::Renderer* renderer, const eng::Mat4& transform) override {
        eng::QuadCommand command;
        command.quads = m_quads.data();
        command.quadCount = m_quads.size();
        command.texture = m_texture.get();
        command.blend = eng::BlendFunc::additiveAlpha();
        command.transform = transform;
        renderer->addCommand(command);
    }

private:
    eng::RefPtr<eng::Texture2D> m_texture;
    std::vector<eng::Quad> m_quads;
};

eng::Texture2D* solidTexture(int size) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 255);
    return eng::Texture2D::createWithPixels(rgba.data(), size, size, 2.0f, true);
}

// labelsShareTexture: circle images and glyphs on one texture page, else a page of their own.
eng::Scene* buildScreen(bool labelsShareTexture) {
    auto* director = eng::Director::getInstance();
    director->setVisibleRect(eng::Rect(0, 0, 320, 568));
    director->setWinSize(eng::Size(320, 568));
    auto* scene = eng::Scene::create();
    scene->addChild(eng::LayerGradient::create({0, 16, 38, 255}, {20, 50, 120, 255}));
    eng::Texture2D* circles = solidTexture(256);
    eng::Texture2D* glyphs = labelsShareTexture ? circles : solidTexture(256);
    for (int i = 0; i < kCircles; ++i) {
        auto* circle = eng::Sprite::createWithTexture(circles, eng::Rect(0, 0, 48, 48));
        circle->setPosition(eng::Vec2(30.0f + 52.0f * (i % 6), 40.0f + 50.0f * (i / 6)));
        circle->setCascadeOpacityEnabled(true);
        auto* label = eng::Sprite::createWithTexture(glyphs, eng::Rect(64, 0, 24, 16));
        label->setPosition(eng::Vec2(24, 24));
        circle->addChild(label);
        scene->addChild(circle);
    }
    eng::Texture2D* spark = solidTexture(32);
    for (int g = 0; g < kParticleGroups; ++g) {
        scene->addChild(QuadGroup::create(spark, kParticlesPerGroup));
    }
    return scene;
}

void runFrames(benchmark::State& state, eng::RenderBackend* backend, bool finish) {
    const bool shared = state.range(0) != 0;
    eng::RefPtr<eng::Scene> scene = buildScreen(shared);
    eng::Renderer renderer(backend);
    renderer.setScreen({0, 0, 640, 1136}, {320, 568});
    for (auto _ : state) {
        scene->visit(&renderer, eng::Mat4());
        renderer.render();
        if (finish) {
            eng::DesktopWindow::finishDrawing();
        }
    }
    state.counters["draw_calls"] = renderer.getDrawCallCount();
    state.counters["commands"] = renderer.getCommandCount();
    state.counters["quads"] = static_cast<double>(renderer.getQuadCount());
    state.SetLabel(shared ? "labels on the circles' texture" : "labels on their own texture");
    scene = nullptr;
    eng::Director::getInstance()->reset();
}

void BM_PlayScreenNullBackend(benchmark::State& state) {
    eng::NullBackend backend;
    backend.setKeepVertices(false);
    runFrames(state, &backend, false);
}
BENCHMARK(BM_PlayScreenNullBackend)->Arg(1)->Arg(0);

void BM_PlayScreenGLOffscreen(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::DesktopWindow window;
    eng::DesktopWindow::Options options;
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
    eng::AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_PlayScreenGLOffscreen)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
