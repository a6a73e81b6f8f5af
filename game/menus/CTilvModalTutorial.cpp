/*
 * Builds and changes the tutorial's text dialog, whose button moves the script on. The caller runs
 * create, then initDefault, and then shows the dialog; after that the stage scripts swap its text
 * and send the button in and out. A tap goes from hit to the tutorial manager's runStep. create
 * sets the time scale to normal and close puts the old one back, so the two belong in pairs.
 */
#include "game/menus/CTilvModalTutorial.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/widgets/CTilvCircle.h"

namespace {

constexpr float kPlaceholderX = 0.3f;
constexpr float kPlaceholderY = 0.4f;

eng::Scheduler* scheduler() {
    return eng::Director::getInstance()->getScheduler();
}

const CTilvLayout& layout() {
    return *CTilvLayout::getInstance();
}

}  // namespace

CTilvModalTutorial* CTilvModalTutorial::create() {
    auto* modal = new CTilvModalTutorial();
    modal->initParam(kTag);
    modal->autorelease();
    CTilvCommonNative::sendScreenGoogleAnalytics("ModalTutorial");
    // Saved before it is overwritten: a game at 2.0 runs at 1.0 under the dialog and goes back to
    // 2.0 in close.
    modal->savedTimeScale = scheduler()->getTimeScale();
    scheduler()->setTimeScale(1.0f);
    return modal;
}

void CTilvModalTutorial::initDefault(const std::string& text) {
    createButton(kTagItemFirst);
    addText(text);
    panelTag = 401;
    addPanel(panelTag, at(0.5f, layout().m_modalPanelPosY),
             eng::Size(at(1.0f, 0.0f).x, at(0.0f, layout().m_modalPanelHeight).y));
    // A point for the arrow to hang on; setDummyArrow and clearDummyArrow find it again by its
    // tag.
    CTilvCircle* placeholder = entryDummyObject(at(kPlaceholderX, kPlaceholderY));
    addChild(placeholder);
}

CTilvCircle* CTilvModalTutorial::addText(const std::string& text) {
    return entryMenuText(text, layout().m_modalTextPosY, layout().m_menuTextHeight,
                         CTilvDefine::getInstance()->m_menuTextFontSize);
}

void CTilvModalTutorial::changeText(const std::string& text) {
    removeChildByTag(kTagTextFirst);
    addText(text)->setSlideInAction(0.0f);
}

void CTilvModalTutorial::buttonSlideOut(float delay) {
    if (auto* button = dynamic_cast<CTilvCircle*>(getChildByTag(buttonTag))) {
        button->setSlideOutAction(delay, true);
    }
}

// Builds a new button under the last tag used, so it works whether the old one has left, is
// leaving or still stands.
void CTilvModalTutorial::buttonSlideIn(float delay) {
    createButton(buttonTag)->setSlideInAction(delay);
}

CTilvCircle* CTilvModalTutorial::createButton(int tag) {
    buttonTag = tag;
    // One button at a time: one still leaving would take the tap meant for the new one.
    removeChildByTag(tag);
    return addMenuItem(at(0.5f, layout().m_modalButtonPosY), tag - kTagItemFirst, "icon_play.png",
                       nullptr);
}

// The index is ignored, as a hit on any item means "go on". Nothing of the dialog is used after
// runStep, because that step may have closed it.
void CTilvModalTutorial::hit(const eng::Vec2& /*position*/, int /*index*/,
                             CTilvCircle* /*circle*/) {
    CTilvSound::GetInstance().playSeOk();
    CTilvTutorialManager::GetInstance().runStep();
}

void CTilvModalTutorial::close() {
    removeChildByTag(panelTag);
    scheduler()->setTimeScale(savedTimeScale);
    slideOut();
    CTilvMenuFlow::releaseModal(this);
}

void CTilvModalTutorial::setDummyArrow() {
    if (auto* placeholder = dynamic_cast<CTilvCircle*>(getChildByTag(kTagPlaceholder))) {
        placeholder->setMenuArrow(CTilvCircle::kArrowImage, kArrowDirectionLeft);
    }
}

void CTilvModalTutorial::clearDummyArrow() {
    if (auto* placeholder = dynamic_cast<CTilvCircle*>(getChildByTag(kTagPlaceholder))) {
        placeholder->stopMenuArrow();
    }
}
