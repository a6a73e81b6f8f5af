// Draws one screen of every drawing feature (gradient, additive glowing discs, image sprites, a
// render texture with a halving blur) and writes it as a PNG. With SDL_VIDEODRIVER=offscreen it
// needs no display.
//
//   render_demo [--screenshot FILE] [--frames N]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/PngWriter.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ResolutionChoice.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// The demo's own design area: a portrait phone screen in points.
constexpr eng::Size kDesignSize{320.0f, 568.0f};

// A ring image drawn here, so the demo carries no asset of its own.
bool writeRing(const std::string& path, int size) {
    // Four bytes per pixel: a 64 pixel ring takes 64 * 64 * 4 = 16384 bytes.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 0);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The 0.5 measures from the pixel's centre, which keeps the ring symmetric.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Alpha is 1 on a circle at 0.8 r and falls linearly to 0 over 0.12 r on both sides.
            // For size 64, r is 32: full at 25.6, half at 27.52, nothing from 29.44 on, so the
            // ring ends inside the image.
            const float a = std::fmax(0.0f, 1.0f - std::fabs(d - r * 0.8f) / (r * 0.12f));
            uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = 120;
            // Green rises from 180 in the top row to 253 in the last one at size 64 (75 * 63 / 64
            // = 73), so it fits a byte.
            p[1] = static_cast<uint8_t>(180 + 75 * y / size);
            p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f);
        }
    }
    return eng::PngWriter::write(path, rgba.data(), size, size);
}

}  // namespace

int main(int argc, char** argv) {
    std::string shot = "render-demo.png";
    int frames = 3;
    // Arguments are read in pairs. An unknown option is skipped with its value, and a last option
    // without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--screenshot") {
            shot = argv[i + 1];
        } else if (arg == "--frames") {
            // atoi gives 0 for text that is no number, which becomes one frame.
            frames = std::max(1, std::atoi(argv[i + 1]));
        }
    }

    eng::DesktopWindow window;
    eng::DesktopWindow::Options options;
    options.title = "render demo";
    options.designSize = kDesignSize;
    if (!window.open(options)) {
        return 1;
    }
    const eng::GLView& view = window.getGLView();
    // The ring is drawn at whole pixels per point of the view (at least one), so it stays sharp.
    const float factor = std::max(1.0f, std::floor(view.getScale()));
    // A view scale of 2.6 gives factor 2 and the folder "x2"; a scale of 0.8 floors to 0 and is
    // raised to 1.
    const eng::ResolutionChoice resolution{"x" + std::to_string(static_cast<int>(factor)), factor};
    auto* director = eng::Director::getInstance();
    director->setContentScaleFactor(resolution.contentScaleFactor);
    director->setVisibleRect(view.getVisibleRect());
    director->setWinSize(view.getDesignSize());

    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / "kobeta-render-demo";
    // PngWriter creates no folders, so this one has to exist before the ring is written.
    std::filesystem::create_directories(assets / resolution.directory);
    // The ring is 64 points wide, so 128 pixels at factor 2.
    if (!writeRing((assets / resolution.directory / "ring.png").string(),
                   static_cast<int>(64 * resolution.contentScaleFactor))) {
        return 1;
    }
    auto& files = eng::FileUtils::getInstance();
    // Set before the sprites below ask for "ring.png" by its bare name.
    files.setResourceRoot(assets.string());
    files.setSearchResolutionsOrder({resolution.directory});

    // Declared after the window, so the renderer and then the backend are destroyed before it.
    eng::GLES2Backend backend;
    eng::Renderer renderer(&backend);

    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerGradient::create({0, 16, 38, 255}, {20, 50, 120, 255}));

    // Glowing discs: soft outer dots added up, with a white core.
    auto* glow = eng::DrawNode::create();
    glow->setBlendFunc(eng::BlendFunc::additive());
    for (int i = 0; i < 5; ++i) {
        const eng::Vec2 c(60.0f + 50.0f * i, 440.0f);
        // Radii 24, 18, 12 and 6 around one centre: the outermost band gets one layer and the
        // middle all four, which makes the soft falloff.
        for (int ring = 4; ring >= 1; --ring) {
            glow->drawDot(c, 6.0f * ring, {0.15f, 0.35f + 0.1f * i, 1.0f, 0.35f});
        }
        glow->drawDot(c, 4.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    }
    glow->drawSegment(eng::Vec2(40, 380), eng::Vec2(280, 380), 3, {1.0f, 0.6f, 0.2f, 0.9f});
    scene->addChild(glow);

    // Image sprites: the ring, faded and tinted in steps.
    for (int i = 0; i < 4; ++i) {
        auto* ring = eng::Sprite::create("ring.png");
        // Centres at x 55, 125, 195 and 265, even about the middle of the 320 point width. Opacity
        // goes 255, 205, 155, 105.
        ring->setPosition(eng::Vec2(55.0f + 70.0f * i, 300.0f));
        ring->setOpacity(static_cast<uint8_t>(255 - 50 * i));
        ring->setColor({255, static_cast<uint8_t>(255 - 40 * i), 255});
        scene->addChild(ring);
    }

    // A render texture drawn into each frame, then halved twice into a small one: the blur.
    auto* sharp = eng::RenderTexture::create(160, 160);
    auto* half = eng::RenderTexture::create(80, 80);
    auto* quarter = eng::RenderTexture::create(40, 40);
    sharp->setPosition(eng::Vec2(90, 140));
    quarter->setPosition(eng::Vec2(230, 140));
    // 40 * 4 = 160: shown as large as the sharp one, so the lost detail appears as blur.
    quarter->setScale(4.0f);
    quarter->getSprite()->setBlendFunc(eng::BlendFunc::additive());
    // Only a step between the other two, so the scene does not show it.
    half->setVisible(false);
    scene->addChild(sharp);
    scene->addChild(half);
    scene->addChild(quarter);
    // Not a child of the scene, so this reference keeps it for the draw hook.
    eng::RefPtr<eng::DrawNode> laser = eng::DrawNode::create();
    laser->drawSegment(eng::Vec2(20, 20), eng::Vec2(140, 140), 4, {1.0f, 1.0f, 1.0f, 1.0f});
    laser->drawDot(eng::Vec2(80, 110), 12, {1.0f, 0.3f, 0.6f, 1.0f});
    laser->setBlendFunc(eng::BlendFunc::additive());

    // Draws one texture into another of half its side. The target is cleared each time, since
    // additive blending would otherwise pile up from frame to frame.
    auto halve = [&](eng::RenderTexture* from, eng::RenderTexture* to) {
        const eng::Size size = to->getContentSize();
        eng::Sprite* copy = eng::Sprite::createWithTexture(from->getTexture());
        copy->setBlendFunc(eng::BlendFunc::additive());
        // Half of 160 is 80, which fills the target exactly; the minus sign mirrors the copy
        // vertically.
        copy->setScale(0.5f, -0.5f);
        copy->setPosition(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
        to->beginWithClear(&renderer, {0, 0, 0, 0});
        copy->visit(&renderer, eng::Mat4());
        to->end(&renderer);
    };

    // The order matters: each texture is filled before the next one reads it, and the scene that
    // shows them comes last. The hook holds main's locals by reference, so it must not run after
    // main returns.
    director->setDrawHook([&](eng::Scene* s) {
        renderer.setScreen(view.getViewport(), view.getDesignSize());
        sharp->beginWithClear(&renderer, {0, 0, 0, 0});
        laser->visit(&renderer, eng::Mat4());
        sharp->end(&renderer);
        halve(sharp, half);
        halve(half, quarter);
        s->visit(&renderer, eng::Mat4());
        renderer.render();
    });
    director->runWithScene(scene);

    int drawn = 0;
    bool saved = false;
    bool stop = false;
    window.setPaced(false);
    window.run(
        [&] {
            // A fixed step, so the scene's time does not depend on how fast the frames are drawn.
            director->stepFrame(1.0f / 60.0f);
            return !stop;
        },
        [&](bool) {
            director->drawFrame();
            // With 3 frames, the first two draws return here and the third goes on to save the
            // picture and stop the loop.
            if (++drawn < frames) {
                return true;
            }
            saved = window.saveScreenshot(shot);
            std::printf("render_demo: %s, %dx%d pixels, %s, %d draw calls, %d target switches\n",
                        shot.c_str(), static_cast<int>(view.getFrameSize().width),
                        static_cast<int>(view.getFrameSize().height), resolution.directory.c_str(),
                        renderer.getDrawCallCount(), renderer.getRenderTargetSwitchCount());
            stop = true;
            return false;
        });
    // Done while the window, backend and renderer still exist, as they are destroyed only on
    // return.
    director->reset();
    eng::TextureCache::getInstance().removeAllTextures();
    std::filesystem::remove_all(assets);
    // saved also stays false if the loop ends before the last frame, so that run fails too.
    return saved ? 0 : 1;
}
