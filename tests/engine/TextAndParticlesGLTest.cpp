// Labels of every font and a few particle effects drawn by the GLES 2 backend. Set
// KOBETA_SHOT_DIR to keep the picture as text_and_particles.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/desktop/PngWriter.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/engine/OffscreenGL.h"

namespace {

// Sets the process-wide file, font, texture and director state for the real assets on top of the
// GL fixture, and undoes it afterwards. The base SetUp comes first and the base TearDown last, so
// the scene and the cached textures are dropped while the backend still exists.
class TextAndParticlesGL : public OffscreenGL {
protected:
    void SetUp() override {
        OffscreenGL::SetUp();
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRoot(KOBETA_ASSET_DIR);
        // With these folders and the "sd" variant, the test can name fonts and particle files
        // without a path.
        files.setSearchPaths({"font", "particle"});
        files.setSearchResolutionsOrder({"sd"});
        eng::Director::getInstance()->reset();
        // At a factor of 1 a texture pixel counts as one design point, so label sizes in points
        // equal their sizes in the font image.
        eng::Director::getInstance()->setContentScaleFactor(1.0f);
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        eng::FontCache::getInstance().removeAllFonts();
        eng::TextureCache::getInstance().removeAllTextures();
        // The file settings belong to a singleton and would otherwise reach the next test in the
        // process.
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRoot("");
        files.setSearchPaths({});
        files.setSearchResolutionsOrder({});
        OffscreenGL::TearDown();
    }

    // The brightest channel value in a rectangle of design points (y up).
    int brightest(float x0, float y0, float x1, float y1) const {
        // Samples at steps of one point from the lower left corner, leaves out the upper edges and
        // ignores alpha. An empty rectangle gives 0, so a label without a size fails a lower bound
        // instead of passing it.
        int best = 0;
        for (float y = y0; y < y1; y += 1.0f) {
            for (float x = x0; x < x1; x += 1.0f) {
                const auto p = at(x, y);
                best = std::max({best, p[0], p[1], p[2]});
            }
        }
        return best;
    }
};

// Builds one scene from both kinds of label and several effects, runs it for a few frames, then
// judges the last picture by brightness inside and between the places where things were put.
TEST_F(TextAndParticlesGL, LabelsAndParticlesShowWhereTheyArePlaced) {
    eng::Scene* scene = eng::Scene::create();
    auto place = [&](eng::Node* node, float x, float y) {
        ASSERT_NE(node, nullptr);
        node->setPosition(x, y);
        scene->addChild(node);
    };
    // The leading space makes both lines four characters long, and the alignment acts on the two
    // lines against each other.
    eng::Label* question = eng::Label::createWithBMFont("kx000.fnt", " 100\n+999");
    question->setAlignment(eng::TextHAlignment::RIGHT);
    place(question, 80.0f, 500.0f);
    eng::Label* digits = eng::Label::createWithBMFont("kx000_menu.fnt", "0123456789");
    digits->setColor(eng::Color3B(255, 220, 40));
    place(digits, 210.0f, 510.0f);
    eng::Label* title = eng::Label::createWithBMFont("kx000_menu.fnt", "RANK:12");
    title->setScale(1.5f);
    place(title, 210.0f, 460.0f);
    eng::Label* english = eng::Label::createWithSystemFont(
        "Answer first on the keys, then tap the enemy to fire!", "System", 15,
        eng::Size(280.0f, 60.0f), eng::TextHAlignment::CENTER, eng::TextVAlignment::TOP);
    english->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    place(english, 160.0f, 390.0f);
    // This text has no spaces, so a line break can only fall between two characters.
    eng::Label* japanese = eng::Label::createWithSystemFont(
        "先にキーで答えを入力してから、敵をタップして発射！", "System", 15,
        eng::Size(200.0f, 60.0f), eng::TextHAlignment::CENTER, eng::TextVAlignment::TOP);
    japanese->setColor(eng::Color3B(120, 200, 255));
    place(japanese, 160.0f, 320.0f);

    eng::ParticleSystem* head = eng::ParticleSystem::create("laserHead.plist");
    place(head, 60.0f, 160.0f);
    // Sets the duration here, so the check on this effect does not depend on the one in its file.
    head->setDuration(eng::ParticleSystem::kDurationInfinity);
    eng::ParticleSystem* shatter = eng::ParticleSystem::create("glassShatterCircle00.plist");
    place(shatter, 160.0f, 160.0f);
    eng::ParticleSystem* bound = eng::ParticleSystem::create("circleBound.plist");
    place(bound, 260.0f, 160.0f);
    eng::ParticleSystem* stars = eng::ParticleSystem::create("bg.plist");
    place(stars, 160.0f, 60.0f);

    auto* director = eng::Director::getInstance();
    director->setDrawHook([this](eng::Scene* s) {
        s->visit(renderer.get(), eng::Mat4());
        renderer->render();
    });
    director->runWithScene(scene);
    // Four frames, about 0.07 s, let the emitters put out particles before the pixels are read.
    for (int i = 0; i < 4; ++i) {
        director->mainLoop(1.0f / 60.0f);
    }

    // Taken before the checks, so the picture is also there when one of them fails.
    if (const char* dir = std::getenv("KOBETA_SHOT_DIR")) {
        const auto rgba = backend->readPixels(0, 0, kWidth, kHeight);
        eng::PngWriter::write(std::string(dir) + "/text_and_particles.png", rgba.data(), kWidth,
                              kHeight);
    }

    // Text shows inside each label's box and not in the gaps between them.
    auto box = [](const eng::Node* n) { return n->getBoundingBox(); };
    // The brightest single channel is compared, so tinted text passes as well as white: the light
    // blue label reaches 255 in blue alone. The label's string is printed to tell which one
    // failed.
    for (const eng::Label* label : {question, digits, title, english, japanese}) {
        const eng::Rect r = box(label);
        EXPECT_GT(brightest(r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY()), 150)
            << label->getString();
    }
    // A strip over the full width, below the title at 460 and above the English label, which is 60
    // points high around 390. Light here means that text has left its box.
    EXPECT_LT(brightest(0.0f, 420.0f, 320.0f, 440.0f), 30);
    // The yellow digits keep their tint; the blue text its.
    const eng::Rect d = box(digits);
    // The tint (255, 220, 40) scales each channel, so a white glyph keeps full red but only about
    // 40 of blue. Without the tint both would be near 255 and the limit of 80 on blue would fail.
    int red = 0;
    int blue = 0;
    for (float y = d.getMinY(); y < d.getMaxY(); y += 1.0f) {
        for (float x = d.getMinX(); x < d.getMaxX(); x += 1.0f) {
            red = std::max(red, at(x, y)[0]);
            blue = std::max(blue, at(x, y)[2]);
        }
    }
    EXPECT_GT(red, 200);
    EXPECT_LT(blue, 80);
    // Every effect lights its spot.
    EXPECT_GT(brightest(40.0f, 140.0f, 80.0f, 180.0f), 100);
    // The rectangles are centred on the effects' positions, (160, 160) and (260, 160), and do not
    // overlap. The limit is lower than for the laser head.
    EXPECT_GT(brightest(130.0f, 130.0f, 190.0f, 190.0f), 60);
    EXPECT_GT(brightest(200.0f, 100.0f, 320.0f, 220.0f), 60);
}

}  // namespace
