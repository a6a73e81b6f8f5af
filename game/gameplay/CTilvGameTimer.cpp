/*
 * Counts a game's time down frame by frame and rebuilds the number only when the whole second
 * changes. init() sets the time and builds a display node holding the clock; update() then swaps
 * in a new label for each new second and, below the warning threshold, starts the pulse and the
 * pitched-up music. The display is looked up by tag in the layer on each use, so setDisplayLayer()
 * has to come before init() for anything to be shown, while the countdown itself runs without it.
 */
#include "game/gameplay/CTilvGameTimer.h"

#include <cstdio>
#include <string>

#include "engine/action/DelayTime.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvGameTypes.h"
#include "game/app/CTilvLayout.h"
#include "game/app/CTilvUtil.h"
#include "game/audio/CTilvSound.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/widgets/CTilvFlyingAward.h"

namespace {

const char* const kMenuFont = "kx000_menu.fnt";
const char* const kClockImage = "icon_time.png";
const eng::Vec2 kIconAnchor(0.5f, 0.5f);

eng::Color3B warningColor(const CTilvDefine& d) {
    return eng::Color3B(static_cast<uint8_t>(d.m_timeWarningColorR),
                        static_cast<uint8_t>(d.m_timeWarningColorG),
                        static_cast<uint8_t>(d.m_timeWarningColorB));
}

eng::EaseSineInOut* easedScale(float duration, float scale) {
    return eng::EaseSineInOut::create(eng::ScaleTo::create(duration, scale));
}

// A number label keeps its narrow digits while it scales.
eng::EaseSineInOut* easedLabelScale(float duration, float scale, float widthFactor) {
    // Only the x scale takes the width factor: scale 2 with factor 0.5 ends at 1 across and 2
    // down.
    return eng::EaseSineInOut::create(eng::ScaleTo::create(duration, scale * widthFactor, scale));
}

}  // namespace

CTilvGameTimer& CTilvGameTimer::GetInstance() {
    static CTilvGameTimer timer;
    return timer;
}

void CTilvGameTimer::resetForTests() {
    *this = CTilvGameTimer();
}

CTilvGameTimer::~CTilvGameTimer() = default;

eng::Node* CTilvGameTimer::getDisplay() const {
    eng::Node* layer = m_displayLayer.get();
    return layer != nullptr ? layer->getChildByTag(CTilvGameTypes::kTagTimer) : nullptr;
}

void CTilvGameTimer::init() {
    const CTilvDefine* d = CTilvDefine::getInstance();
    const CTilvLayout* layout = CTilvLayout::getInstance();
    m_time = d->m_gameTime;
    m_displayTime = 0.0f;
    m_isPitchUp = false;

    eng::Node* layer = m_displayLayer.get();
    // The time is already set here, so a game without a layer still counts down.
    if (layer == nullptr) {
        return;
    }
    // The old display takes its labels, clock and pulse with it, so a new game starts without the
    // warning look.
    layer->removeChildByTag(CTilvGameTypes::kTagTimer);

    eng::Node* display = eng::Node::create();
    display->setPosition(CTilvUtil::GetScreenRatioPosX(layout->m_timerPosX),
                         CTilvUtil::GetScreenRatioPosY(layout->m_timerPosY));
    layer->addChild(display, 0, CTilvGameTypes::kTagTimer);

    eng::Sprite* icon = eng::Sprite::create(kClockImage);
    icon->setPosition(layout->m_timerIconPosX, 0.0f);
    icon->setScale(d->m_timerIconScale);
    icon->setAnchorPoint(kIconAnchor);
    display->addChild(icon, 0, kTagIcon);
}

void CTilvGameTimer::update(float dt) {
    if (!CTilvTutorialManager::GetInstance().tutorialRunning) {
        m_time -= dt;
    }
    // Frame times summed in floats drift up by about a millisecond over a game; within the
    // near-zero tolerance the time is up, so the game ends in the frame the time runs out.
    if (m_time < 0.0f || CTilvUtil::fzf(m_time)) {
        m_time = 0.0f;
    }
    const int seconds = static_cast<int>(m_time);
    // Both sides are cut to whole seconds: going from 42.01 to 41.99 passes, from 41.99 to 41.97
    // returns. The warning below is therefore also only tested when the second changes.
    if (seconds == static_cast<int>(m_displayTime)) {
        return;
    }
    m_displayTime = m_time;

    const CTilvDefine* d = CTilvDefine::getInstance();
    eng::Node* display = getDisplay();
    if (display == nullptr) {
        return;
    }
    if (eng::Node* old = display->getChildByTag(kTagLabel)) {
        // The new tag keeps the next lookup of kTagLabel from finding this fading label instead of
        // the current one.
        old->setTag(kTagLabelLeaving);
        // The label grows or shrinks and fades at the same time, then removes itself; otherwise
        // one invisible label would pile up per second.
        old->runAction(eng::Sequence::create(
            eng::Spawn::create(
                easedLabelScale(d->m_timerLabelOutTime, d->m_timerLabelOutScale,
                                d->m_displayDigitWidth),
                eng::EaseSineInOut::create(eng::FadeOut::create(d->m_timerLabelOutTime))),
            eng::RemoveSelf::create()));
    }

    eng::Color3B color = eng::Color3B::white();
    if (m_time < d->m_timeWarning) {
        color = warningColor(*d);
        // The pulse repeats forever, so a second one must not be started on later seconds. It runs
        // on the display node, which scales clock and digits together.
        if (display->getActionByTag(kTagPulse) == nullptr) {
            eng::Action* pulse = eng::RepeatForever::create(
                eng::Sequence::create(easedScale(d->m_timerPulseTime, d->m_timerPulseScaleA),
                                      easedScale(d->m_timerPulseTime, d->m_timerPulseScaleB)));
            pulse->setTag(kTagPulse);
            display->runAction(pulse);
            if (eng::Node* icon = display->getChildByTag(kTagIcon)) {
                icon->setColor(color);
            }
        }
        // This branch is reached on every warning second; the flag limits the music call to one
        // per game, until init() clears it.
        if (!m_isPitchUp) {
            m_isPitchUp = true;
            CTilvSound::GetInstance().setActionPitchUpBgm();
        }
    }

    char text[16];
    std::snprintf(text, sizeof text, "%03d", seconds);
    eng::Label* label = eng::Label::createWithBMFont(kMenuFont, text);
    if (label == nullptr) {
        return;
    }
    label->setColor(color);
    label->setScale(d->m_timerLabelScale);
    // Has to follow setScale(), which would overwrite the narrower width.
    label->setScaleX(d->m_timerLabelScale * d->m_displayDigitWidth);
    display->addChild(label, 0, kTagLabel);
}

void CTilvGameTimer::displayTimeNumber(const eng::Vec2& position, int seconds) {
    const CTilvDefine* d = CTilvDefine::getInstance();
    const CTilvFlyingAward::Style style{warningColor(*d),         d->m_timePenaltyScale,
                                        d->m_timePenaltyOffsetY,  d->m_timePenaltyWait,
                                        d->m_timePenaltyMoveTime, d->m_timePenaltyEndScale};
    const CTilvLayout* layout = CTilvLayout::getInstance();
    eng::Vec2 target(CTilvUtil::GetScreenRatioPosX(layout->m_timerPosX),
                     CTilvUtil::GetScreenRatioPosY(layout->m_timerPosY));
    // Without a display the penalty flies to the spot the layout gives the timer. Only the flight
    // is started here; m_time is not changed.
    if (eng::Node* display = getDisplay()) {
        target = display->getWorldPosition();
    }
    const float iconWidth =
        CTilvFlyingAward::fly("-" + std::to_string(seconds), kClockImage, style, position, target);
    // A negative result keeps the last width.
    if (iconWidth >= 0.0f) {
        m_iconWidth = iconWidth;
    }
}
