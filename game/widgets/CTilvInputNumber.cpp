/*
 * Turns touches on the keypad layer into a number and keeps its display in step. touch() finds the
 * key hit and appends its digit with a neighbour reading, then rebuilds both numbers and the
 * display from the digit slots; a touch that appended nothing empties the entry instead. The
 * keepEntry flag carries that decision from addInputNumber and clear to the second half of touch.
 * setLayer has to come before init and touch, since both use the layer unchecked.
 */
#include "game/widgets/CTilvInputNumber.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/action/EaseSineInOut.h"
#include "engine/action/FadeOut.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvGameTypes.h"
#include "game/app/CTilvLayout.h"
#include "game/app/CTilvUtil.h"
#include "game/audio/CTilvSound.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvCircleGroup.h"
#include "game/widgets/CTilvEntryEffect.h"

namespace {

using GM = CTilvGameTypes;

// Ends a formation row. Rows are zero-filled after it and 0 is a real digit, so nothing but this
// negative value tells a reader of the table where to stop.
constexpr int kEnd = -1;

// Calculator order (7 8 9 on top) on the right or left, the telephone order
// (1 2 3 on top) the same way, and the centred block with a 0 on each side.
constexpr CTilvInputNumber::FormationKey kFormations[CTilvInputNumber::kFormationNum][12] = {
    {{7, 0.36f, 0.316f},
     {8, 0.64f, 0.316f},
     {9, 0.90f, 0.316f},
     {4, 0.36f, 0.193f},
     {5, 0.64f, 0.193f},
     {6, 0.90f, 0.193f},
     {1, 0.36f, 0.07f},
     {2, 0.64f, 0.07f},
     {3, 0.90f, 0.07f},
     {0, 0.10f, 0.07f},
     {kEnd, 0.0f, 0.0f}},
    {{7, 0.10f, 0.316f},
     {8, 0.36f, 0.316f},
     {9, 0.64f, 0.316f},
     {4, 0.10f, 0.193f},
     {5, 0.36f, 0.193f},
     {6, 0.64f, 0.193f},
     {1, 0.10f, 0.07f},
     {2, 0.36f, 0.07f},
     {3, 0.64f, 0.07f},
     {0, 0.90f, 0.07f},
     {kEnd, 0.0f, 0.0f}},
    {{1, 0.36f, 0.316f},
     {2, 0.64f, 0.316f},
     {3, 0.90f, 0.316f},
     {4, 0.36f, 0.193f},
     {5, 0.64f, 0.193f},
     {6, 0.90f, 0.193f},
     {7, 0.36f, 0.07f},
     {8, 0.64f, 0.07f},
     {9, 0.90f, 0.07f},
     {0, 0.10f, 0.07f},
     {kEnd, 0.0f, 0.0f}},
    {{1, 0.10f, 0.316f},
     {2, 0.36f, 0.316f},
     {3, 0.64f, 0.316f},
     {4, 0.10f, 0.193f},
     {5, 0.36f, 0.193f},
     {6, 0.64f, 0.193f},
     {7, 0.10f, 0.07f},
     {8, 0.36f, 0.07f},
     {9, 0.64f, 0.07f},
     {0, 0.90f, 0.07f},
     {kEnd, 0.0f, 0.0f}},
    {{7, 0.3f, 0.3f},
     {8, 0.5f, 0.3f},
     {9, 0.7f, 0.3f},
     {4, 0.3f, 0.2f},
     {5, 0.5f, 0.2f},
     {6, 0.7f, 0.2f},
     {1, 0.3f, 0.1f},
     {2, 0.5f, 0.1f},
     {3, 0.7f, 0.1f},
     {0, 0.1f, 0.1f},
     {0, 0.9f, 0.1f},
     {kEnd, 0.0f, 0.0f}},
};

constexpr const char* kPauseIcon = "icon_list-view.png";
constexpr const char* kNumberFont = "kx000.fnt";
constexpr float kNearestStart = 99999.0f;

const CTilvDefine& define() {
    return *CTilvDefine::getInstance();
}

// The layer also holds the typed number and its bursts, so scans of its children filter by tag
// first. The range includes the pause key.
bool isKeyTag(int tag) {
    return tag >= GM::kTagNumberFirst && tag <= GM::kTagNumberPause;
}

}  // namespace

CTilvInputNumber& CTilvInputNumber::GetInstance() {
    static CTilvInputNumber keypad;
    return keypad;
}

// Assigning a fresh object also drops the layer and the hooks and rereads the slot count, so a
// layer must be set again before init.
void CTilvInputNumber::resetForTests() {
    *this = CTilvInputNumber();
}

// The slot count is fixed here, when the singleton is first used. A negative setting gives no
// slots, and then no digit can be typed.
CTilvInputNumber::CTilvInputNumber() {
    const auto slots = static_cast<size_t>(std::max(define().m_inputDigitMax, 0));
    inputDigits.assign(slots, -1);
    inputSubDigits.assign(slots, -1);
}

CTilvInputNumber::~CTilvInputNumber() = default;

const CTilvInputNumber::FormationKey* CTilvInputNumber::getFormation(int type) {
    if (type < 0 || type >= kFormationNum) {
        return nullptr;
    }
    return kFormations[type];
}

void CTilvInputNumber::init(bool withPauseKey) {
    const int type = CTilvSaveData::GetInstance().getInputNumberFormationType();
    // The settings writer keeps the type in range; a stray value still builds a usable keypad.
    const FormationKey* keys = getFormation(type);
    if (keys == nullptr) {
        keys = getFormation(0);
    }
    for (; keys->digit >= 0; ++keys) {
        entryNumber(keys->digit, CTilvUtil::GetScreenRatioPosX(keys->x),
                    CTilvUtil::GetScreenRatioPosY(keys->y));
    }
    if (withPauseKey) {
        entryNumber(kPauseKey, CTilvUtil::GetScreenRatioPosX(define().m_pauseKeyPosX),
                    CTilvUtil::GetScreenRatioPosY(define().m_pauseKeyPosY));
    }
    emptyEntry();
    keepEntry = false;
    inputNumber = 0;
    inputSubNumber = 0;
}

// Builds a disc with its label or pause icon, a fade and a pulsing ring. The tag given at the end
// is what identifies the key later: touch subtracts kTagNumberFirst from it to get the digit, and
// getNode looks it up.
CTilvCircle* CTilvInputNumber::entryNumber(int digit, float x, float y) {
    const CTilvDefine& d = define();
    const bool sizeUp = CTilvSaveData::GetInstance().getNumberCircleSizeupEnable();
    CTilvCircle* key = CTilvCircle::create(eng::Vec2(x, y));
    key->setSprite(false, d.m_numberSpriteScale);
    key->setShain();
    if (digit == kPauseKey) {
        key->setChildSprite(kPauseIcon);
    } else {
        key->setPushButtonLabel(digit, d.m_numberLabelAnchorX, d.m_numberLabelAnchorY);
    }
    key->setFadeAction(static_cast<int>(d.m_circleFadeOpacityMin),
                       static_cast<int>(d.m_circleFadeOpacityMax));
    const float pulseA = sizeUp ? d.m_choiceSizeUpScaleA : d.m_choiceScaleA;
    const float pulseB = sizeUp ? d.m_choiceSizeUpScaleB : d.m_choiceScaleB;
    key->setMenuCurrentChoice(CTilvCircle::kDiscImage, pulseA, pulseB);
    // The fit below can only lower this scale, so the pause key may end up smaller than the digit
    // keys but not larger.
    float scale = sizeUp ? d.m_enemySizeUpScale : d.m_numberScale;
    if (digit == kPauseKey) {
        // The ring starts at the full disc size before it beats between the pulse's scales.
        scale = std::min(scale, fitInWindow(key, std::max(pulseB, 1.0f)));
    }
    key->setScale(scale);
    getLayer()->addChild(key, 0, GM::kTagNumberFirst + digit);
    return key;
}

// Divides the distance to the nearest window edge by the disc's radius at the top of the pulse. A
// disc 200 wide pulsing to 1.2 has a radius of 120, so a key 60 from the edge gets 60 / 120 = 0.5.
float CTilvInputNumber::fitInWindow(const CTilvCircle* key, float pulseScale) {
    // The pause key sits in the window's corner: at the top of its pulse its disc (and the
    // ring beating with it) must still lie wholly on the screen.
    const eng::Sprite* disc = key->getSprite();
    const float radius = disc != nullptr ? disc->getContentSize().width / 2.0f * pulseScale : 0.0f;
    if (radius <= 0.0f) {
        return 1.0f;
    }
    const eng::Vec2 at = key->getPosition();
    const float room = std::min({at.x, at.y, CTilvUtil::GetScreenRatioPosX(1.0f) - at.x,
                                 CTilvUtil::GetScreenRatioPosY(1.0f) - at.y});
    return std::max(room, 0.0f) / radius;
}

// A missing child makes the cast yield null, and setArrow and clearArrow then do nothing.
CTilvCircle* CTilvInputNumber::getNode(int digit) const {
    return dynamic_cast<CTilvCircle*>(getLayer()->getChildByTag(GM::kTagNumberFirst + digit));
}

void CTilvInputNumber::setArrow(int digit, kArrowDirection direction) {
    if (CTilvCircle* key = getNode(digit)) {
        key->setMenuArrow(CTilvCircle::kArrowImage, direction);
    }
}

void CTilvInputNumber::clearArrow(int digit) {
    if (CTilvCircle* key = getNode(digit)) {
        key->stopMenuArrow();
    }
}

CTilvCircle* CTilvInputNumber::findTouchedKey(const eng::Vec2& point) const {
    for (eng::Node* child : getLayer()->getChildren()) {
        if (!isKeyTag(child->getTag())) {
            continue;
        }
        auto* key = dynamic_cast<CTilvCircle*>(child);
        if (key != nullptr && key->isHit(point, define().m_numberHitScale)) {
            return key;
        }
    }
    return nullptr;
}

// Runs in two halves. The first looks for a key and may append a digit; the second, reached also
// when no key was hit, either discards the entry or reads it afresh. The early returns of the
// first half leave the digits and the display alone, so a pause, the pause key or a refused
// tutorial key does not disturb the number.
bool CTilvInputNumber::touch(const eng::Vec2& point) {
    // One snapshot serves the whole touch, so a lessonStep call further down cannot change the
    // rules this touch is judged by.
    const Lesson tutorial = lesson();
    bool taken = false;
    bool lessonDigit = false;  // the tutorial's awaited key was typed
    if (CTilvCircle* key = findTouchedKey(point)) {
        if (isPaused()) {
            return false;
        }
        if (hooks.keyTouched) {
            hooks.keyTouched();
        }
        const int digit = key->getTag() - GM::kTagNumberFirst;
        if (digit == kPauseKey) {
            if (!tutorial.running && hooks.pauseKey) {
                hooks.pauseKey();
            }
            return true;
        }
        if (tutorial.running) {
            if (digit != tutorial.acceptedKey) {
                return false;
            }
            addInputNumber(digit, -1);
            lessonDigit = true;
        } else {
            // The neighbour is searched around the touch point, not the key's centre. Touching 5
            // on the side of 6 can give neighbour 6; with no other key inside the radius, -1 makes
            // addInputNumber store 5 in both lists.
            int subDigit = -1;
            if (CTilvSaveData::GetInstance().getAutoAjust1Enable() && key->getSprite() != nullptr) {
                const float radius =
                    key->getSprite()->getContentSize().width * define().m_autoAjustNearRadius;
                if (CTilvCircle* near = getTouchNearInputCircle(point, key, radius)) {
                    subDigit = near->getTag() - GM::kTagNumberFirst;
                }
            }
            addInputNumber(digit, subDigit);
        }
        key->actionTapNumberButton(true, true);
        taken = true;
    }

    // Asked again because a touch that missed the keys has not been tested yet, and hooks may have
    // run since the first test.
    if (isPaused()) {
        return false;
    }
    // A clear flag means that no digit went in and no reset came just before: the touch missed the
    // keys, or hit one while the slots were full. With three slots holding 1 2 3, a fourth press
    // throws 123 away.
    if (!keepEntry) {
        if (tutorial.running && !tutorial.clearTapAllowed) {
            return false;
        }
        // The lesson moves on first; then the entry goes.
        if (tutorial.running && hooks.lessonStep) {
            hooks.lessonStep();
        }
        emptyEntry();
        keepEntry = true;
        clearDisplay(true);
    }
    // Uses up the flag, so the next touch needs a new digit or reset to keep the entry. After a
    // discard both readings are 0 and no number is shown.
    keepEntry = false;
    inputNumber = getInputNumber();
    inputSubNumber = getInputSubNumber();
    updateDisplayInputNumber(inputNumber, true);
    // The lesson advances after inputNumber and the display have taken the digit, so the hook
    // finds both up to date.
    if (lessonDigit && hooks.lessonStep) {
        hooks.lessonStep();
    }
    return taken;
}

// Fills the first free slot of both lists at the same index, which keeps the two readings aligned.
// Typing 5 near 6 and then 2 near nothing stores 5 2 and 6 2, read as 52 and 62. A full entry
// returns before keepEntry is set, so touch then treats the press as a discard.
void CTilvInputNumber::addInputNumber(int digit, int subDigit) {
    const auto slot = std::find(inputDigits.begin(), inputDigits.end(), -1);
    if (slot == inputDigits.end()) {
        return;
    }
    *slot = digit;
    keepEntry = true;
    inputSubDigits[static_cast<size_t>(slot - inputDigits.begin())] =
        subDigit == -1 ? digit : subDigit;
    CTilvSound::GetInstance().playSeNumberPush(digit, true);
}

// Returns null when no other key is near enough. Both comparisons are strict, so of two equally
// near keys the earlier child is kept.
CTilvCircle* CTilvInputNumber::getTouchNearInputCircle(const eng::Vec2& point,
                                                       const eng::Node* excluded,
                                                       float radius) const {
    CTilvCircle* nearest = nullptr;
    float best = kNearestStart;
    for (eng::Node* child : getLayer()->getChildren()) {
        if (child == excluded || !isKeyTag(child->getTag())) {
            continue;
        }
        auto* key = dynamic_cast<CTilvCircle*>(child);
        const float distance = CTilvUtil::GetPos2Dist(point, child->getPosition());
        if (key != nullptr && distance < best && distance < radius) {
            best = distance;
            nearest = key;
        }
    }
    return nearest;
}

void CTilvInputNumber::emptyEntry() {
    std::fill(inputDigits.begin(), inputDigits.end(), -1);
    std::fill(inputSubDigits.begin(), inputSubDigits.end(), -1);
}

// With the flag set, the next touch beside the keys is not treated as a discard; it just brings
// the display in line with the empty entry.
void CTilvInputNumber::clear() {
    emptyEntry();
    keepEntry = true;
}

// Takes the display out at once, where clearDisplay slides it away with a burst. One already
// leaving has another tag and is not affected.
bool CTilvInputNumber::finish() {
    getLayer()->removeChildByTag(GM::kTagInputDisplay);
    emptyEntry();
    keepEntry = true;
    return true;
}

void CTilvInputNumber::clearDisplay(bool withCancelSound) {
    eng::Node* layer = getLayer();
    eng::Node* display = layer->getChildByTag(GM::kTagInputDisplay);
    if (display == nullptr) {
        return;
    }
    // Re-tagged first, so that a new display can take the tag while this one leaves.
    display->setTag(GM::kTagInputDisplayLeaving);
    const eng::Vec2 position = display->getPosition();
    CTilvCircleGroup::slide(true, layer, GM::kTagInputDisplayLeaving, GM::kTagInputDisplayLeaving,
                            0.0f, false);
    // Reached only when a number was showing, so throwing away an empty entry or one of zeros
    // stays silent.
    if (withCancelSound && hooks.cancelSound) {
        hooks.cancelSound();
    }
    CTilvEntryEffect::bound(layer, position);
}

// Walks from the last slot to the first and skips the empty ones, so the last filled slot is the
// units digit: 4, 2, -1 gives 2 * 1 + 4 * 10 = 42. An empty entry gives 0.
int CTilvInputNumber::digitValue(const std::vector<int>& digits) {
    // Unsigned arithmetic wraps like the 32-bit sum it stands for, without overflow.
    uint32_t value = 0;
    uint32_t place = 1;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it >= 0) {
            value += static_cast<uint32_t>(*it) * place;
            place *= 10u;
        }
    }
    return static_cast<int>(value);
}

// Replaces the whole display instead of changing its label. An entry of 0 shows nothing, though
// its zeros fill slots: 0 and then 5 shows 5.
void CTilvInputNumber::updateDisplayInputNumber(int number, bool withEffect) {
    eng::Node* layer = getLayer();
    layer->removeChildByTag(GM::kTagInputDisplay);
    if (number < 1) {
        return;
    }
    const CTilvDefine& d = define();
    const CTilvLayout* layout = CTilvLayout::getInstance();
    const float y =
        lesson().running ? layout->m_inputDisplayPosYTutorial : layout->m_inputDisplayPosY;
    const eng::Vec2 position(CTilvUtil::GetScreenRatioPosX(layout->m_inputDisplayPosX),
                             CTilvUtil::GetScreenRatioPosY(y));
    CTilvCircle* display = CTilvCircle::create(position);
    if (eng::Label* label = eng::Label::createWithBMFont(kNumberFont, std::to_string(number))) {
        label->disableEffect();
        label->setScale(d.m_inputDisplayScale);
        label->setPosition(eng::Vec2());
        // Untagged: the pause hides every main label, and the typed number stays in view.
        display->addChild(label);
    }
    layer->addChild(display, 0, GM::kTagInputDisplay);
    if (withEffect) {
        CTilvEntryEffect::bound(layer, position);
    }
}

// Goes into the running scene, not the keypad layer, so it does not depend on setLayer. The label
// is not kept anywhere here; its own sequence removes it after the fade.
void CTilvInputNumber::displayMissNumber(const eng::Vec2& position, int number) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    eng::Label* label = eng::Label::createWithBMFont(kNumberFont, std::to_string(number));
    if (label == nullptr) {
        return;
    }
    const CTilvDefine& d = define();
    label->disableEffect();
    label->setScale(d.m_missNumberScale);
    label->setPosition(position.x, position.y + d.m_missNumberOffsetY);
    label->setColor(eng::Color3B(static_cast<uint8_t>(d.m_missNumberColorR),
                                 static_cast<uint8_t>(d.m_missNumberColorG),
                                 static_cast<uint8_t>(d.m_missNumberColorB)));
    label->runAction(eng::Sequence::create(
        eng::EaseSineInOut::create(eng::FadeOut::create(d.m_missNumberFadeTime)),
        eng::RemoveSelf::create()));
    scene->addChild(label);
}
