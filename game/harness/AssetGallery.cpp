/*
 * Lays out one fixed screen of sample artwork, from the top down: icons on discs, text in three
 * fonts, the laser, menu circles with small icons, and looping particles. create allocates the
 * layer and init fills it once; nothing here changes it afterwards. Positions are mostly fractions
 * of the layer's size, so the sections keep their places in windows of other sizes.
 */
#include "game/harness/AssetGallery.h"

#include "engine/render/BlendFunc.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/widgets/CTilvCircle.h"

namespace {

constexpr const char* kIcons[] = {
    "icon_play.png",
    "icon_chess-40.png",
    "icon_settings-4.png",
    "icon_headphones.png",
    "icon_picture.png",
    "icon_filled-flag.png",
    "icon_0.png",
    "icon_book.png",
    "icon_info-2.png",
    "icon_domain.png",
    "icon_list-view.png",
    "icon_twitter.png",
    "icon_multiply-2.png",
    "icon_message-outline.png",
    "icon_mobile-phone-8.png",
    "icon_circle-outline.png",
};
constexpr int kColumns = 4;
constexpr float kDiscScale = 0.55f;
constexpr float kIconScale = 0.4f;

}  // namespace

// A layer whose init fails is deleted here and null is returned. Otherwise it is handed to the
// autorelease pool, so the caller must add it to a parent or retain it to keep it.
AssetGallery* AssetGallery::create() {
    auto* layer = new AssetGallery();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The base class goes first, since the layout below reads the layer's size.
bool AssetGallery::init() {
    if (!Layer::init()) {
        return false;
    }
    const eng::Size size = getContentSize();
    // A grid of discs, each with an icon, alternating the two disc images
    // (blue light_circle00, red light_circle01), untinted as the game draws them.
    for (int i = 0; i < static_cast<int>(sizeof kIcons / sizeof kIcons[0]); ++i) {
        // The remainder gives the column and the whole division the row. Icon 6 is in column 2 of
        // row 1, at 0.14 + 0.48 = 0.62 of the width and 0.9 - 0.085 = 0.815 of the height.
        const eng::Vec2 at(size.width * (0.14f + 0.24f * (i % kColumns)),
                           size.height * (0.9f - 0.085f * (i / kColumns)));
        // With an even number of columns the images alternate by column, so a column shows the
        // same disc all the way down.
        auto* disc = eng::Sprite::create(i % 2 ? "light_circle01.png" : "light_circle00.png");
        disc->setBlendFunc(eng::BlendFunc::additive());
        disc->setScale(kDiscScale);
        disc->setPosition(at);
        addChild(disc);
        auto* icon = eng::Sprite::create(kIcons[i]);
        icon->setScale(kIconScale);
        icon->setPosition(at);
        // Added after its disc, so that it is drawn over the glow and not under it.
        addChild(icon);
    }
    // The question font, the menu font and the system font, in both languages.
    if (auto* question = eng::Label::createWithBMFont("kx000.fnt", "  7\n+15")) {
        // The text has leading spaces and a line break, so spacing and line height of the font can
        // be judged as well as its digits.
        question->setPosition(eng::Vec2(size.width * 0.15f, size.height * 0.49f));
        question->setScale(0.8f);
        question->setColor({255, 215, 0});
        addChild(question);
    }
    if (auto* menu = eng::Label::createWithBMFont("kx000_menu.fnt", "2-4  SCORE 1200")) {
        menu->setPosition(eng::Vec2(size.width * 0.62f, size.height * 0.49f));
        menu->setScale(0.75f);
        addChild(menu);
    }
    // The box is 90% of the width and 60 high, which leaves room for both languages and for a line
    // that wraps.
    if (auto* caption = eng::Label::createWithSystemFont(
            "Type the answer, then touch the enemy.\n答えを入力して、敵にタッチ！", "System", 13,
            eng::Size(size.width * 0.9f, 60), eng::TextHAlignment::CENTER)) {
        caption->setPosition(eng::Vec2(size.width * 0.5f, size.height * 0.4f));
        caption->enableOutline({0, 0, 0, 255}, 1);
        addChild(caption);
    }
    // The laser ribbon, additive, as the trail draws it.
    auto* laser = eng::Sprite::create("laser.png");
    laser->setBlendFunc(eng::BlendFunc::additive());
    // Stretched to four times its length and half its height, to look like a ribbon.
    laser->setScale(4.0f, 0.5f);
    laser->setPosition(eng::Vec2(size.width * 0.5f, size.height * 0.3f));
    laser->setColor({16, 64, 255});
    addChild(laser);
    // Menu items at the game's own size, composed by the circle widget: a
    // new item with its badge, a locked one, a stage name; then the small
    // icons alone.
    const float itemY = size.height * 0.225f;
    // The three circles stand at 0.14, 0.36 and 0.58 of the width, which leaves the right side for
    // the small icons.
    auto* fresh = CTilvCircle::create(eng::Vec2(size.width * 0.14f, itemY));
    fresh->setSprite(true, 0.8f);
    fresh->setChildSprite("icon_book.png");
    fresh->setNewBadgeSprite();
    addChild(fresh);
    auto* locked = CTilvCircle::create(eng::Vec2(size.width * 0.36f, itemY));
    locked->setSprite(false, 0.8f);
    locked->setChildSprite("icon_chess-40.png");
    locked->setLockSprite();
    addChild(locked);
    auto* stage = CTilvCircle::create(eng::Vec2(size.width * 0.58f, itemY));
    stage->setSprite(true, 0.8f);
    stage->setStageNameLabel(5, 1.0f, eng::Color3B(0, 191, 255));
    addChild(stage);
    const struct {
        const char* file;
        float scale;
        float dy;
    } smallIcons[] = {{"icon_new-badge.png", 0.9f, 14},
                      {"icon_private.png", 0.9f, -14},
                      {"icon_star-2.png", 1.0f, 14},
                      {"icon_time.png", 1.0f, -14}};
    // Pairs share a column and the offsets put one above and one below the row: icons 0 and 1
    // stand at 0.77, icons 2 and 3 at 0.86. The bound is written out, so a longer table needs it
    // raised.
    for (int i = 0; i < 4; ++i) {
        if (auto* icon = eng::Sprite::create(smallIcons[i].file)) {
            icon->setScale(smallIcons[i].scale);
            icon->setPosition(
                eng::Vec2(size.width * (0.77f + 0.09f * (i / 2)), itemY + smallIcons[i].dy));
            addChild(icon);
        }
    }
    // Effects that loop, so a screenshot at any frame shows them.
    const struct {
        const char* file;
        float x;
        float y;
    } effects[] = {{"circle_shain.plist", 0.2f, 0.15f},
                   {"laserTail.plist", 0.5f, 0.15f},
                   {"particle02.plist", 0.8f, 0.15f}};
    for (const auto& effect : effects) {
        // An effect that cannot be created is passed over and the others still show.
        if (auto* particles = eng::ParticleSystem::create(effect.file)) {
            particles->setPosition(eng::Vec2(size.width * effect.x, size.height * effect.y));
            addChild(particles);
        }
    }
    return true;
}
