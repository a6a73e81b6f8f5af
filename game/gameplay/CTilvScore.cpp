/*
 * Keeps the running score apart from the number on screen, which climbs to it in timed ticks.
 * addScore raises the total at once and update moves the shown number after it, swapping in a new
 * label at each tick. Flying awards are decoration: they are counted while in the air so that
 * leaveDisplay can wait for them, and they add no points themselves. The display is found by tag
 * in the display layer, and the score still counts when there is no layer.
 */
#include "game/gameplay/CTilvScore.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/app/CTilvUtil.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvFlyingAward.h"

namespace {

const char* const kMenuFont = "kx000_menu.fnt";
const char* const kStarImage = "icon_star-2.png";
// The number grows rightwards from the display's origin; the icon sits centred left of it.
const eng::Vec2 kLabelAnchor(0.0f, 0.5f);
const eng::Vec2 kIconAnchor(0.5f, 0.5f);

eng::Color3B flyColor(const CTilvDefine& d) {
    return eng::Color3B(static_cast<uint8_t>(d.m_scoreFlyColorR),
                        static_cast<uint8_t>(d.m_scoreFlyColorG),
                        static_cast<uint8_t>(d.m_scoreFlyColorB));
}

}  // namespace

CTilvScore& CTilvScore::GetInstance() {
    static CTilvScore score;
    return score;
}

void CTilvScore::resetForTests() {
    *this = CTilvScore();
}

CTilvScore::~CTilvScore() = default;

// The display is looked up at each use instead of being kept in a member, because init replaces it
// and it removes itself after a game. Callers must expect null.
eng::Node* CTilvScore::getDisplay() const {
    eng::Node* layer = m_displayLayer.get();
    return layer != nullptr ? layer->getChildByTag(CTilvGameTypes::kTagScore) : nullptr;
}

// The counters are cleared before the layer is checked, so a game without a display layer still
// starts from 0.
void CTilvScore::init() {
    m_score = 0;
    m_displayScore = 0;
    m_addStep = 0;
    m_displayLeaving = false;
    m_awardsInFlight = 0;

    eng::Node* layer = m_displayLayer.get();
    if (layer == nullptr) {
        return;
    }
    // The display of the last game may still be there; it goes first, so that the tag leads to the
    // new one.
    layer->removeChildByTag(CTilvGameTypes::kTagScore);

    const CTilvLayout* layout = CTilvLayout::getInstance();
    eng::Node* display = eng::Node::create();
    display->setPosition(CTilvUtil::GetScreenRatioPosX(layout->m_scorePosX),
                         CTilvUtil::GetScreenRatioPosY(layout->m_scorePosY));
    layer->addChild(display, 0, CTilvGameTypes::kTagScore);

    eng::Sprite* icon = eng::Sprite::create(kStarImage);
    icon->setPosition(layout->m_scoreIconPosX, 0.0f);
    icon->setAnchorPoint(kIconAnchor);
    display->addChild(icon, 0, kTagIcon);

    setLabel(display, 0);
}

void CTilvScore::setLabel(eng::Node* parent, int value) {
    eng::Label* label = eng::Label::createWithBMFont(kMenuFont, std::to_string(value));
    if (label == nullptr || parent == nullptr) {
        return;
    }
    label->disableEffect();
    label->setAnchorPoint(kLabelAnchor);
    const CTilvDefine* d = CTilvDefine::getInstance();
    label->setScale(d->m_scoreLabelScale);
    // The width is set after the uniform scale, which would otherwise overwrite it.
    label->setScaleX(d->m_scoreLabelScale * d->m_displayDigitWidth);
    parent->addChild(label, 0, kTagLabel);
}

// An award that arrives during a count-up first brings the shown number to the old total, so the
// ticks cover the new points alone. With 250 points and a step number of 20 the step is 12.
void CTilvScore::addScore(int points) {
    m_displayScore = m_score;
    m_score += points;
    m_addStep = points / CTilvDefine::getInstance()->m_scoreCountStepNum;
}

// The tick clock runs down only while the shown number differs from the total. It is refilled
// after the last tick too, so the first tick of a later award waits a full tick time.
void CTilvScore::update(float dt) {
    if (m_score == m_displayScore) {
        return;
    }
    m_countTime -= dt;
    if (m_countTime > 0.0f) {
        return;
    }
    const CTilvDefine* d = CTilvDefine::getInstance();
    eng::Node* display = getDisplay();
    if (display != nullptr) {
        if (eng::Node* old = display->getChildByTag(kTagLabel)) {
            old->setTag(kTagLabelLeaving);
            // The old label fades out while the new one is already in place, and is removed when
            // the fade ends.
            old->runAction(eng::Sequence::create(
                eng::EaseSineInOut::create(eng::FadeOut::create(d->m_scoreLabelFadeTime)),
                eng::RemoveSelf::create()));
        }
    }
    // An award that is no multiple of the tick count would step past (or, below it, never
    // reach) the total: the last tick lands on it.
    const int step = std::max(m_addStep, 1);
    // With a gap of 250 and a step of 12, twenty ticks reach 240, and the next finds 10 left and
    // lands on 250. If the total is below the shown number, one tick goes straight to it.
    m_displayScore = m_score - m_displayScore > step ? m_displayScore + step : m_score;
    setLabel(display, m_displayScore);
    m_countTime = d->m_scoreCountTime;
}

// The base is cut to a whole number before it is multiplied. With a base of 10, combo 0 is worth
// 10 and combo 2 is worth 30.
int CTilvScore::getAddScore(bool /*unused*/, int /*unusedValue*/, int combo) const {
    return static_cast<int>(CTilvDefine::getInstance()->m_addScoreBase) * (combo + 1);
}

void CTilvScore::displayScoreNumber(const eng::Vec2& position, int points) {
    const CTilvDefine* d = CTilvDefine::getInstance();
    const CTilvFlyingAward::Style style{flyColor(*d),          d->m_scoreFlyScale,
                                        d->m_scoreFlyOffsetY,  d->m_scoreFlyWait,
                                        d->m_scoreFlyMoveTime, d->m_scoreFlyEndScale};
    const CTilvLayout* layout = CTilvLayout::getInstance();
    // The layout position serves as the target when no display exists, so the award can fly all
    // the same.
    eng::Vec2 target(CTilvUtil::GetScreenRatioPosX(layout->m_scorePosX),
                     CTilvUtil::GetScreenRatioPosY(layout->m_scorePosY));
    if (eng::Node* display = getDisplay()) {
        target = display->getWorldPosition();
    }
    // Into the display's star, so the shrinking award never hides a digit of the score.
    target.x += layout->m_scoreIconPosX;
    const float flown = CTilvFlyingAward::fly(std::to_string(points), kStarImage, style, position,
                                              target, [] { GetInstance().awardLanded(); });
    // A negative result is not counted, so leaveDisplay does not wait for a landing from it.
    if (flown >= 0.0f) {
        ++m_awardsInFlight;
    }
}

// The count stops at 0 because showFinalScoreAndLeave may have cleared it while an award was still
// in the air; that late landing must not make it negative. The leaving flag is down by then, so
// the final score is not started again.
void CTilvScore::awardLanded() {
    m_awardsInFlight = std::max(m_awardsInFlight - 1, 0);
    if (m_displayLeaving && m_awardsInFlight == 0) {
        showFinalScoreAndLeave();
    }
}

void CTilvScore::leaveDisplay() {
    eng::Node* display = getDisplay();
    if (display == nullptr) {
        return;
    }
    if (m_awardsInFlight == 0) {
        showFinalScoreAndLeave();
        return;
    }
    // From here the last landing or the timer below shows the final score, whichever comes first.
    m_displayLeaving = true;
    // Every award in flight lands within one flight; one removed on the way never reports.
    const CTilvDefine* d = CTilvDefine::getInstance();
    display->runAction(eng::Sequence::create(
        eng::DelayTime::create(d->m_scoreFlyWait + d->m_scoreFlyMoveTime),
        eng::CallFunc::create([] { GetInstance().showFinalScoreAndLeave(); })));
}

void CTilvScore::showFinalScoreAndLeave() {
    m_displayLeaving = false;
    m_awardsInFlight = 0;
    eng::Node* display = getDisplay();
    if (display == nullptr) {
        return;
    }
    // When the last award lands before the timer of leaveDisplay has run out, this cancels the
    // timer, so the hold is not started a second time.
    display->stopAllActions();
    // The current label and any still fading make way for the whole score at once.
    const std::vector<eng::Node*> children = display->getChildren();
    // The loop goes over a copy of the child list, since removing a child changes the list itself.
    // The star icon is a sprite, not a label, and stays.
    for (eng::Node* child : children) {
        if (dynamic_cast<eng::Label*>(child) != nullptr) {
            display->removeChild(child);
        }
    }
    // With both numbers equal, update returns at once and no further tick replaces the final
    // label.
    m_displayScore = m_score;
    setLabel(display, m_score);
    display->runAction(eng::Sequence::create(
        eng::DelayTime::create(CTilvDefine::getInstance()->m_scoreLeaveHoldTime),
        eng::RemoveSelf::create()));
}

// A score equal to the saved best is not a new one: 500 against 500 returns false and writes
// nothing.
bool CTilvScore::updateHighScore(CTilvGameTypes::kGameMode gameMode, int practiceMode, int level) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    if (save.getCurrentGameModeHighScore(gameMode, practiceMode, level) >= m_score) {
        return false;
    }
    save.setCurrentGameModeHighScore(m_score, gameMode, practiceMode, level);
    return true;
}
