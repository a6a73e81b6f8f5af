/*
 * Assembles a circle from tagged child nodes (disc, labels, badges, rings, arrow) and animates it
 * with actions, many of them tagged as well. The tags are the link between methods: what one adds
 * or starts, another finds, changes or stops by tag, and a missing child or action usually just
 * means nothing happens. A disc should be set before anything that measures it, such as the enemy
 * label, the hit test or the slides. baseScale is shared by the tap, the rings and the choice
 * pulse as the size they work from. Effects that must outlast or stay apart from the circle are
 * added to its parent or to the running scene.
 */
#include "game/widgets/CTilvCircle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/CallFuncN.h"
#include "engine/action/CallFuncND.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseBackInOut.h"
#include "engine/action/EaseBounceOut.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/Speed.h"
#include "engine/action/TintTo.h"
#include "engine/core/Rand48.h"
#include "engine/core/Rect.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvArrowPlacement.h"
#include "game/widgets/CTilvCircleActions.h"
#include "game/widgets/CTilvEntryEffect.h"
#include "game/widgets/ShakeAction.h"

namespace {
const CTilvDefine& define() {
    return *CTilvDefine::getInstance();
}

// Clamps before the cast, since converting an out-of-range float to a byte is undefined: 300 gives
// 255 and -5 gives 0.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(value < 0.0f ? 0.0f : (value > 255.0f ? 255.0f : value));
}

eng::Color3B grey(float level) {
    const uint8_t v = toByte(level);
    return eng::Color3B(v, v, v);
}

float windowHeight() {
    return eng::Director::getInstance()->getVisibleSize().height;
}

// The data word of the slide's sound call-back carries a small integer.
void* indexToData(long index) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(index));
}
long dataToIndex(void* data) {
    return static_cast<long>(reinterpret_cast<intptr_t>(data));
}

eng::Sprite* additiveSprite(const std::string& image) {
    auto* sprite = eng::Sprite::create(image);
    sprite->setBlendFunc(eng::BlendFunc::additive());
    return sprite;
}
}  // namespace

// One set for all circles, created on first use. A hook may be empty, so test it before calling.
CTilvCircle::Hooks& CTilvCircle::hooks() {
    static Hooks instance;
    return instance;
}

// The circle is returned autoreleased: add it to a parent or retain it, or it goes away when the
// pool is drained.
CTilvCircle* CTilvCircle::create(const eng::Vec2& position) {
    auto* circle = new CTilvCircle();
    if (!circle->initParam(position)) {
        delete circle;
        return nullptr;
    }
    circle->autorelease();
    return circle;
}

bool CTilvCircle::initParam(const eng::Vec2& position) {
    discVariant = false;
    locked = false;
    baseScale = 1.0f;
    noHit = false;
    slideLocked = false;
    slideDelay = 0.0f;
    tapHomePosition = eng::Vec2();
    setPosition(position);
    // The approach fades the whole circle: its children follow its opacity.
    setCascadeOpacityEnabled(true);
    return true;
}

// --- disc and decorations ---

eng::Sprite* CTilvCircle::setSprite(const std::string& image, float scale) {
    auto* sprite = eng::Sprite::create(image);
    sprite->setPosition(eng::Vec2());
    sprite->setScale(scale);
    addChild(sprite, 0, kTagSprite);
    return sprite;
}

void CTilvCircle::setSprite(bool variant, float scale) {
    auto* sprite = setSprite(std::string(discImage(variant)), scale);
    sprite->setBlendFunc(eng::BlendFunc::additive());
    // Remembered so that the tap flash and the target effect copy the same image as the disc.
    discVariant = variant;
}

// Null before a disc is set and again after a break has removed it, so callers have to check.
eng::Sprite* CTilvCircle::getSprite() const {
    return dynamic_cast<eng::Sprite*>(getChildByTag(kTagSprite));
}

eng::Sprite* CTilvCircle::setChildSprite(const std::string& image, const eng::Vec2& position,
                                         float scale) {
    auto* sprite = eng::Sprite::create(image);
    sprite->setPosition(position);
    sprite->setScale(scale);
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // All child sprites share this tag, so a lookup by tag cannot tell the lock from the new
    // badge; keep the returned pointer for that.
    addChild(sprite, 0, kTagChildSprite);
    return sprite;
}

eng::Sprite* CTilvCircle::setChildSprite(const std::string& image) {
    return setChildSprite(image, eng::Vec2(), define().m_childSpriteScale);
}

eng::Sprite* CTilvCircle::setLockSprite() {
    const auto& d = define();
    auto* sprite = setChildSprite(kLockImage, eng::Vec2(d.m_badgeSpritePosX, d.m_badgeSpritePosY),
                                  d.m_badgeSpriteScale);
    sprite->setOpacity(toByte(d.m_badgeSpriteOpacity));
    return sprite;
}

eng::Sprite* CTilvCircle::setNewBadgeSprite() {
    const auto& d = define();
    // Mirrors the lock's x offset, so both badges can be shown on one circle without covering the
    // same spot.
    auto* sprite = setChildSprite(
        kNewBadgeImage, eng::Vec2(-d.m_badgeSpritePosX, d.m_badgeSpritePosY), d.m_badgeSpriteScale);
    sprite->setOpacity(toByte(d.m_badgeSpriteOpacity));
    return sprite;
}

void CTilvCircle::setShain() {
    auto* shine = eng::ParticleSystem::create(kShainParticle);
    if (!shine) {
        return;
    }
    // Drawn at order 1, above the disc and labels, which are added at 0.
    addChild(shine, 1);
    shine->resetSystem();
    shine->setVisible(true);
}

// --- labels ---

eng::Label* CTilvCircle::addBitmapLabel(const std::string& font, const std::string& text) {
    auto* label = eng::Label::createWithBMFont(font, text, eng::TextHAlignment::LEFT, 0);
    if (label) {
        addChild(label, 0, kTagButtonLabel);
    }
    return label;
}

void CTilvCircle::setSubLabel(const std::string& text, float scale, float width, float height,
                              float fontSize) {
    const auto& d = define();
    auto* label =
        eng::Label::createWithSystemFont(text, kSystemFont, fontSize, eng::Size(width, height),
                                         eng::TextHAlignment::CENTER, eng::TextVAlignment::TOP);
    if (!label) {
        return;
    }
    label->setPosition(eng::Vec2(0, d.m_subLabelOffsetY * scale));
    label->setScale(scale);
    // Starts invisible; the text appears only once fadeInSubLabel runs, as the slide-in does.
    label->setOpacity(0);
    label->enableOutline(eng::Color4B(0, 0, 0, 255), static_cast<int>(d.m_subLabelOutline));
    addChild(label, 0, kTagSubLabel);
}

eng::Label* CTilvCircle::getSubLabel() const {
    return dynamic_cast<eng::Label*>(getChildByTag(kTagSubLabel));
}

void CTilvCircle::fadeInSubLabel(float delay) {
    if (auto* label = getSubLabel()) {
        // A fade still waiting or running would work against the new one. The same holds for the
        // fade-out below.
        label->stopAllActions();
        label->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay), eng::FadeIn::create(define().m_subLabelFadeTime)}));
    }
}

void CTilvCircle::fadeOutSubLabel(float delay) {
    if (auto* label = getSubLabel()) {
        label->stopAllActions();
        label->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay), eng::FadeOut::create(define().m_subLabelFadeTime)}));
    }
}

void CTilvCircle::setPushButtonLabel(int number, float anchorX, float anchorY) {
    const auto& d = define();
    // The size setting is read once, when the label is made; changing it later leaves existing
    // labels as they are.
    const float scale = CTilvSaveData::GetInstance().getNumberSizeupEnable()
                            ? d.m_pushLabelSizeUpScale
                            : d.m_pushLabelScale;
    setPushButtonLabel(number, scale, eng::Color3B::white(), anchorX, anchorY, true);
}

void CTilvCircle::setPushButtonLabel(int number, float scale, const eng::Color3B& colour,
                                     float anchorX, float anchorY, bool raised) {
    auto* label = addBitmapLabel(kMenuFont, std::to_string(number));
    if (!label) {
        return;
    }
    label->setScale(scale);
    label->setColor(colour);
    // A raised label gets its own depth value, while an unraised one stays at the default.
    if (raised) {
        label->setVertexZ(define().m_labelRaisedZ);
    }
    label->setAnchorPoint(eng::Vec2(anchorX, anchorY));
}

eng::Label* CTilvCircle::getButtonLabel() const {
    return dynamic_cast<eng::Label*>(getChildByTag(kTagButtonLabel));
}

std::string CTilvCircle::stageName(int stageIndex) {
    const int columns = CTilvLayout::getInstance()->m_practiceGridColumns;
    char text[32];
    // Row and column, both counted from 1. With 5 columns, stage index 7 gives 7 / 5 + 1 = 2 and 7
    // % 5 + 1 = 3, so "2-3". The column count must not be zero.
    std::snprintf(text, sizeof text, "%d-%d", stageIndex / columns + 1, stageIndex % columns + 1);
    return text;
}

void CTilvCircle::setStageNameLabel(int stageIndex, float scale, const eng::Color3B& colour) {
    auto* label = addBitmapLabel(kMenuFont, stageName(stageIndex));
    if (!label) {
        return;
    }
    label->setScale(scale);
    label->setColor(colour);
}

// Set the disc first: without one the label keeps the configured scale and is not fitted.
void CTilvCircle::setEnemyLabel(const std::string& text, const eng::Color3B& colour) {
    const auto& d = define();
    auto* label = addBitmapLabel(kQuestionFont, text);
    if (!label) {
        return;
    }
    label->disableEffect();
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    float scale = save.getNumberSizeupEnable() ? d.m_enemyLabelSizeUpScale : d.m_enemyLabelScale;
    // The question's box stays inside the disc even at the low point of its pulse, so larger
    // digits never spill past it (nor, at the edge columns, off the screen).
    const eng::Size box = label->getContentSize();
    if (const eng::Sprite* disc = getSprite(); disc != nullptr && box.width > 0.0f) {
        const float pulseLow =
            save.getEnemyCircleSizeupEnable() ? d.m_choiceSizeUpScaleA : d.m_choiceScaleA;
        // A low point above 1 is treated as 1, so the limit never exceeds the disc's unscaled
        // radius. For a disc 200 wide and a low of 0.9 the radius is 90.
        const float radius = disc->getContentSize().width / 2.0f * std::min(pulseLow, 1.0f);
        const float halfDiagonal = std::hypot(box.width, box.height) / 2.0f;
        // The half diagonal is the distance from the centre to the box's corner. A 160 by 120 box
        // has 100, so with a radius of 90 the scale is held to 0.9; a smaller configured scale is
        // left alone.
        scale = std::min(scale, radius / halfDiagonal);
    }
    label->setScale(scale);
    label->setPosition(eng::Vec2());
    label->setVertexZ(d.m_labelRaisedZ);
    label->setColor(colour);
    label->setAlignment(eng::TextHAlignment::CENTER);
}

eng::Label* CTilvCircle::setMenuLabel(const std::string& text, float scale, bool menuFont) {
    auto* label = addBitmapLabel(menuFont ? kMenuFont : kQuestionFont, text);
    // Set even when the label could not be created, so a text circle is marked as not tappable in
    // either case.
    noHit = true;
    if (label) {
        label->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
        label->setScale(scale);
    }
    return label;
}

// --- node overrides ---

void CTilvCircle::setScale(float scale) {
    eng::Node::setScale(scale);
    // Kept as the size a tap returns to and the base for the choice and lock-on rings.
    baseScale = scale;
}

// Only the opacity of the disc and of the button label changes. The node itself is not hidden: its
// actions run on, and the sub label, badges and rings keep their own opacity.
void CTilvCircle::setVisible(bool visible) {
    const uint8_t opacity = visible ? 255 : 0;
    if (auto* label = getChildByTag(kTagButtonLabel)) {
        label->setOpacity(opacity);
    }
    if (auto* disc = getChildByTag(kTagSprite)) {
        disc->setOpacity(opacity);
    }
}

// Tests an upright box, not a round area, and ignores the node's scale. The point must be in the
// parent's space. A disc 100 wide at x = 200 with factor 1.2 reaches from 140 to 260. Neither
// noHit nor locked is consulted here.
bool CTilvCircle::isHit(const eng::Vec2& point, float factor) const {
    const auto* disc = getSprite();
    if (!disc) {
        return false;
    }
    const float w = disc->getContentSize().width * factor;
    const float h = disc->getContentSize().height * factor;
    const eng::Vec2& p = getPosition();
    return eng::Rect(p.x - w * 0.5f, p.y - h * 0.5f, w, h).containsPoint(point);
}

// --- animations ---

void CTilvCircle::setFadeAction(int opacityA, int opacityB) {
    if (auto* disc = getSprite()) {
        auto* breathing =
            CTilvCircleActions::breathe(opacityA, opacityB, define().m_circleFadeTime);
        breathing->setTag(kActionTagFade);
        disc->runAction(breathing);
    }
}

void CTilvCircle::stopFadeAction() {
    if (auto* disc = getSprite()) {
        // Ends the breathing where it is; the disc's opacity is not reset.
        disc->stopActionByTag(kActionTagFade);
    }
}

void CTilvCircle::setBreakAction(float delay, int score) {
    const auto& d = define();
    auto* action = eng::Sequence::create({
        eng::DelayTime::create(delay - d.m_breakPushLead),
        eng::CallFunc::create([this] { pushBurst(); }),
        eng::DelayTime::create(d.m_breakPushLead),
        eng::CallFuncN::create(
            [this, score](eng::Node* node) { callbackActionBreakHit(node, score); }),
        eng::DelayTime::create(d.m_breakRemoveDelay),
        eng::RemoveSelf::create(),
    });
    action->setTag(kActionTagBreak);
    runAction(action);
}

void CTilvCircle::pushBurst() {
    auto* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        return;
    }
    const float step = define().m_breakPushRotation;
    for (int i = 1; i <= 3; ++i) {
        // The effects belong to the scene, so they outlive the circle. The circle's position is
        // used unconverted, which needs its parent to share the scene's origin.
        if (auto* effect = CTilvEntryEffect::push(scene, getPosition())) {
            effect->setRotation(step * static_cast<float>(i));
        }
    }
}

void CTilvCircle::callbackActionBreakHit(eng::Node* /*sender*/, int score) {
    const auto& d = define();
    // Reported before the disc and label are removed, so the listener still sees the circle whole.
    // A score below 1 is not reported.
    if (score >= 1 && shattered) {
        shattered(this, score);
    }
    CTilvSound::GetInstance().playSeOk();
    CTilvSound::GetInstance().playSeGlassShatter();
    if (auto* scene = eng::Director::getInstance()->getRunningScene()) {
        // Run on the scene because the circle is removed soon after. The shake is given a fixed
        // rest position and not the current one, since an overlapping shake may have displaced the
        // scene.
        scene->runAction(
            eng::Sequence::create({eng::DelayTime::create(0),
                                   ShakeAction::create(d.m_breakShakeTime, d.m_breakShakeStrength,
                                                       ShakeAction::kSceneRestPosition, true)}));
    }
    removeChildByTag(kTagSprite);
    removeChildByTag(kTagButtonLabel);
    // The disc is already gone by now, so this only takes away the choice ring; the node itself
    // stays until the RemoveSelf in setBreakAction.
    stopCurrentChoice();
}

void CTilvCircle::setAttackAction(float delay) {
    auto* action = eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::CallFuncND::create(
             [this](eng::Node* node, void* data) { callbackActionAttackResume(node, data); },
             nullptr)});
    action->setTag(kActionTagAttack);
    runAction(action);
}

void CTilvCircle::callbackActionAttackResume(eng::Node* node, void* /*data*/) {
    if (!node) {
        return;
    }
    const auto& d = define();
    // Finds the approach started by setMoveAction. A circle without one still gets the sound and
    // the flash.
    if (auto* approach = dynamic_cast<eng::Speed*>(node->getActionByTag(kActionTagMove))) {
        const bool singleHand = CTilvSaveData::GetInstance().getSingleHandEnable();
        approach->setSpeed(d.m_attackResumeSpeed * (singleHand ? d.m_singleHandSpeed : 1.0f));
    }
    entryAttackResume(node);
}

void CTilvCircle::entryAttackResume(eng::Node* node) {
    if (!node) {
        return;
    }
    const auto& d = define();
    CTilvSound::GetInstance().playSeMistake();
    auto* flash = additiveSprite(kDiscImageVariant);
    flash->setPosition(eng::Vec2());
    flash->setScale(1.0f);
    // A child of the attacker, so the flash travels with it while growing or shrinking to its end
    // scale and fading out.
    node->addChild(flash);
    flash->runAction(CTilvCircleActions::bothThenRemove(
        eng::ScaleTo::create(d.m_attackFlashTime, d.m_attackFlashEndScale),
        eng::FadeTo::create(d.m_attackFlashTime, 0), true));
}

void CTilvCircle::setMoveAction(const eng::Vec2& target, float speed, float duration,
                                bool removeAtEnd) {
    std::vector<eng::FiniteTimeAction*> steps{
        eng::MoveTo::create(duration, target),
        eng::FadeTo::create(define().m_moveFadeOutTime, 0),
    };
    if (removeAtEnd) {
        steps.push_back(eng::RemoveSelf::create());
    }
    // The speed applies to the whole sequence, fade included: a move of 6 seconds at speed 2
    // arrives after 3. Wrapping it lets the pace change midway without rebuilding the move.
    auto* approach = eng::Speed::create(eng::Sequence::create(steps), speed);
    approach->setTag(kActionTagMove);
    runAction(approach);
}

void CTilvCircle::setMoveSpeedAction(float speed) {
    if (auto* approach = dynamic_cast<eng::Speed*>(getActionByTag(kActionTagMove))) {
        approach->setSpeed(speed);
    }
}

void CTilvCircle::setSlideAction(float startY, float targetY, float delay, bool playSe,
                                 bool removeSelf) {
    // A locked slide returns before the circle is moved to its start, so it stays exactly where it
    // is.
    if (slideLocked) {
        return;
    }
    const auto& d = define();
    const float x = getPositionX();
    setPosition(eng::Vec2(x, startY));
    // The sound is picked now, not when it plays, and a random number is drawn only if one is
    // wanted. -1 tells callbackActionPlaySe to stay silent. The number of sounds must not be zero.
    const long soundIndex = playSe ? eng::Rand48::shared().next() % d.m_slideSeNum : -1;

    std::vector<eng::FiniteTimeAction*> steps{
        eng::DelayTime::create(delay + slideDelay),
        // A tap left running would fight the slide over the position.
        eng::CallFunc::create([this] { stopActionByTag(kActionTagTap); }),
        eng::Spawn::create(
            {eng::EaseBounceOut::create(
                 eng::MoveTo::create(d.m_slideMoveTime, eng::Vec2(x, targetY))),
             eng::Sequence::create(
                 {eng::DelayTime::create(d.m_slideSeDelay),
                  eng::CallFuncND::create(
                      [this](eng::Node* node, void* data) { callbackActionPlaySe(node, data); },
                      indexToData(soundIndex)),
                  eng::DelayTime::create(0),
                  eng::CallFunc::create([this, removeSelf] { landing(removeSelf); })})}),
        eng::DelayTime::create(0),
    };
    if (removeSelf) {
        // Comes after the spawn, so the circle is removed only when both the move and the sound
        // branch are over.
        steps.push_back(eng::RemoveSelf::create());
    }
    auto* slide = eng::Sequence::create(steps);
    slide->setTag(kActionTagSlide);
    runAction(slide);
}

void CTilvCircle::landing(bool removeSelf) {
    // A circle without a disc, or one that is leaving, gets no bounce effect.
    if (getSprite() && !removeSelf) {
        CTilvEntryEffect::bound(this, eng::Vec2());
    }
}

void CTilvCircle::callbackActionPlaySe(eng::Node* /*sender*/, void* data) {
    const long index = dataToIndex(data);
    // Text panels have no disc and slide silently even when an index was chosen.
    if (index >= 0 && getSprite()) {
        CTilvSound::GetInstance().playSeNumberPush(static_cast<int>(index), false);
    }
}

eng::Vec2 CTilvCircle::setSlideInAction(float delay, float extraHeight) {
    const auto& d = define();
    const auto* disc = getSprite();
    const float lift = disc ? d.m_slideLiftScale * disc->getContentSize().height : 0.0f;
    // Must be read before setSlideAction, which moves the circle to its start height at once. It
    // is both the target and the return value.
    const eng::Vec2 home = getPosition();
    // The start is a height of its own, not one above the circle's place: the
    // lift and the extra height are what put every circle above the top edge.
    setSlideAction(lift + extraHeight, home.y, delay, true, false);
    const bool tutorial = hooks().tutorialRunning && hooks().tutorialRunning();
    fadeInSubLabel((tutorial ? d.m_slideSubLabelDelayTutorial : d.m_slideSubLabelDelay) + delay);
    return home;
}

eng::Vec2 CTilvCircle::setSlideInAction(float delay) {
    const float h = windowHeight();
    // Without a disc the lift is zero, so extra height makes up for it: with a window of 1000 and
    // a factor of 0.5 the start is at 1500.
    const float extra = getSprite() ? h : h + define().m_slideNoDiscExtra * h;
    return setSlideInAction(delay, extra);
}

eng::Vec2 CTilvCircle::setSlideOutAction(float delay, bool removeSelf) {
    const auto* disc = getSprite();
    float target = define().m_slideOutNoDiscY * windowHeight();
    if (disc && disc->getContentSize().height != 0.0f) {
        // One full disc height below zero, so an unscaled disc clears the bottom edge: at 120 high
        // its centre ends at -120 and its top at -60.
        target = -disc->getContentSize().height;
    }
    float start = getPositionY();
    // Panels and text blocks sit at their parent's origin; they leave from the parent's height.
    if (start == 0.0f && getParent()) {
        start = getParent()->getPositionY();
    }
    const float x = getPositionX();
    setSlideAction(start, target, delay, false, removeSelf);
    fadeOutSubLabel(delay);
    return eng::Vec2(x, target);
}

void CTilvCircle::setMoveHighlightAction(float delay, float interval) {
    const auto& d = define();
    const float shakeTime = d.m_highlightShakeTime;
    const float strength = d.m_highlightShakeStrength;
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::CallFunc::create([this, shakeTime, strength, interval] {
             // An endless action cannot be a step in a sequence, so it is started from the
             // call-back. The position is read at that moment too, so a slide finished during the
             // delay is respected. The repeat carries no tag, so the tagged stops leave it
             // running.
             runAction(eng::RepeatForever::create(eng::Sequence::create(
                 {ShakeAction::create(shakeTime, strength, getPosition(), true),
                  eng::DelayTime::create(interval)})));
         })}));
}

void CTilvCircle::actionTargetEffect() {
    auto* disc = getSprite();
    if (!disc || !disc->getParent()) {
        return;
    }
    const auto& d = define();
    auto* effect = additiveSprite(discImage(discVariant));
    effect->setPosition(disc->getPosition());
    effect->setScale(d.m_targetEffectScale);
    // The disc's parent is the circle itself, so the effect moves along with it. Being additive,
    // the copy grows fainter as it is tinted towards a dark grey.
    disc->getParent()->addChild(effect);
    effect->runAction(CTilvCircleActions::bothThenRemove(
        eng::ScaleTo::create(d.m_targetEffectTime, 1.0f),
        eng::TintTo::create(d.m_targetEffectTime, grey(d.m_targetEffectTint)), true));
}

void CTilvCircle::actionTapNumberButton(bool restoreAfterShake, bool flash) {
    const auto& d = define();
    eng::Node* parent = getParent();
    const eng::Vec2 p = getPosition();
    if (parent) {
        if (flash) {
            auto* copy = additiveSprite(discImage(discVariant));
            copy->setPosition(p);
            // Added beside the circle, not under it, so the flash is not swollen or shaken by the
            // tap.
            parent->addChild(copy);
            copy->runAction(CTilvCircleActions::bothThenRemove(
                eng::ScaleTo::create(d.m_tapFlashTime, d.m_tapFlashScale),
                eng::TintTo::create(d.m_tapFlashTime, grey(d.m_tapFlashTint)), false));
        }
        CTilvEntryEffect::push(parent, p);
    }
    // An earlier tap's shake may have left the circle off its place.
    if (tapHomePosition.x == 0.0f) {
        tapHomePosition = getPosition();
    } else {
        setPosition(tapHomePosition);
    }
    // The shake is part of the tap sequence, so stopping the old tap ends its shake as well and
    // two never run together.
    stopActionByTag(kActionTagTap);

    auto* shake = ShakeAction::create(d.m_tapShakeTime, d.m_tapShakeStrength, getPosition(),
                                      restoreAfterShake);
    shake->setTag(kActionTagTapShake);
    // Swells first, then shrinks to baseScale while shaking. Returning to baseScale and not to the
    // current scale keeps an interrupted tap from leaving the circle enlarged.
    auto* tap = eng::Sequence::create(
        {eng::EaseBackInOut::create(eng::ScaleTo::create(d.m_tapSwellTime, d.m_tapSwellScale)),
         eng::Spawn::create(
             {eng::EaseBackInOut::create(eng::ScaleTo::create(d.m_tapReturnTime, baseScale)),
              eng::Sequence::create({eng::DelayTime::create(0), shake})})});
    tap->setTag(kActionTagTap);
    runAction(tap);
}

void CTilvCircle::setMenuCurrentChoice(const std::string& image, float scaleA, float scaleB) {
    const auto& d = define();
    auto* ring = additiveSprite(image);
    ring->setPosition(eng::Vec2());
    ring->setScale(baseScale);
    addChild(ring, 0, kTagCurrentChoice);
    ring->runAction(
        CTilvCircleActions::beat(baseScale * scaleB, baseScale * scaleA, d.m_choiceRingTime));
    if (auto* disc = getSprite()) {
        // Saved before the pulse starts, for stopCurrentChoice to restore. Call that before
        // choosing again, or a scale from mid-pulse would be saved and a second ring added.
        choiceDiscScale = disc->getScale();
        auto* pulse = CTilvCircleActions::discBeat(baseScale, scaleA, scaleB, d.m_choiceDiscTimeA,
                                                   d.m_choiceDiscTimeB);
        pulse->setTag(kActionTagChoice);
        disc->runAction(pulse);
    }
}

void CTilvCircle::stopCurrentChoice() {
    removeChildByTag(kTagCurrentChoice);
    auto* disc = getSprite();
    // Without a running pulse there is no saved scale to go back to.
    if (disc && disc->getActionByTag(kActionTagChoice)) {
        disc->stopActionByTag(kActionTagChoice);
        // The pulse can be stopped at any point of its beat, so the disc has to be put back to its
        // size explicitly.
        disc->setScale(choiceDiscScale);
    }
}

eng::Sprite* CTilvCircle::setHeartBeat(const std::string& image, const eng::Color3B& colour,
                                       int tag, float scale, float scaleA, float scaleB) {
    auto* sprite = additiveSprite(image);
    sprite->setPosition(eng::Vec2());
    sprite->setScale(scale);
    sprite->setColor(colour);
    // The caller chooses the tag and needs it to find or remove the sprite later.
    addChild(sprite, 0, tag);
    sprite->runAction(
        CTilvCircleActions::beat(scale * scaleB, scale * scaleA, define().m_heartBeatTime));
    return sprite;
}

void CTilvCircle::setMenuArrow() {
    setMenuArrow(kArrowImage, kArrowDirectionLeft);
}

void CTilvCircle::setMenuArrow(const std::string& image, kArrowDirection direction) {
    setMenuArrow(this, image, direction);
}

// The arrow may hang on any node. Its position is in that parent's space, and the bob runs between
// the resting point and the far point of the placement.
void CTilvCircle::setMenuArrow(eng::Node* parent, const std::string& image,
                               kArrowDirection direction) {
    if (!parent) {
        return;
    }
    const auto placement = CTilvArrowPlacement::forDirection(direction);
    auto* arrow = eng::Sprite::create(image);
    arrow->setPosition(placement.position);
    arrow->setRotation(placement.rotation);
    parent->addChild(arrow, 0, kTagMenuArrow);
    arrow->runAction(
        CTilvCircleActions::bob(placement.position, placement.bobTarget, define().m_arrowBobTime));
}

void CTilvCircle::stopMenuArrow() {
    // Looks only among this circle's children; an arrow given to another parent has to be removed
    // there.
    removeChildByTag(kTagMenuArrow);
}

void CTilvCircle::setLockonAction(const std::string& image) {
    const auto& d = define();
    auto* ring = additiveSprite(image);
    ring->setPosition(eng::Vec2());
    ring->setScale(baseScale);
    // Has a tag of its own, so the lock-on ring and the choice ring can be shown and removed
    // independently.
    addChild(ring, 0, kTagLockon);
    ring->runAction(CTilvCircleActions::beat(baseScale * d.m_lockonScaleB,
                                             baseScale * d.m_lockonScaleA, d.m_lockonTime));
}

// Unlike the choice, the lock-on never pulses the disc, so there is no scale to restore.
void CTilvCircle::stopLockonAction() {
    removeChildByTag(kTagLockon);
}
