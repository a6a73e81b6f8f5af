/*
 * Puts a round "+1" disc into the running scene and records a tap on it as a success state that
 * the host reports. The disc is found again by its tag whenever it is needed, so no pointer to it
 * is kept; only the touch listener is held, from show until remove. The success state is
 * independent of both: showing or removing the button leaves it alone, and it changes by a tap or
 * setSuccess.
 */
#include "game/platform/CTilvDesktopPlusOneButton.h"

#include "engine/core/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "game/app/CTilvDefine.h"
#include "game/audio/CTilvSound.h"
#include "game/widgets/CTilvCircle.h"

namespace {

// Between the dialog's text and its close item.
constexpr float kPosX = 0.5f;
constexpr float kPosY = 0.49f;
// Ahead of the main layer's listener (priority 0), so the tap is the button's alone.
constexpr int kListenerPriority = -10;
constexpr float kLabelScale = 1.2f;
constexpr float kHitScale = 1.2f;

int g_success = 0;
eng::RefPtr<eng::TouchListener> g_listener;

CTilvCircle* button() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene != nullptr
               ? dynamic_cast<CTilvCircle*>(scene->getChildByTag(CTilvDesktopPlusOneButton::kTag))
               : nullptr;
}

}  // namespace

void CTilvDesktopPlusOneButton::show() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // With a disc already in the scene a second show does nothing, so it adds no second listener
    // either.
    if (scene == nullptr || button() != nullptr) {
        return;
    }
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    CTilvCircle* circle = CTilvCircle::create(eng::Vec2(size.width * kPosX, size.height * kPosY));
    circle->setTag(kTag);
    const CTilvDefine& d = *CTilvDefine::getInstance();
    circle->setSprite(true, d.m_menuItemSpriteScale);
    circle->setFadeAction(static_cast<int>(d.m_circleFadeOpacityMin),
                          static_cast<int>(d.m_circleFadeOpacityMax));
    circle->setShain();
    if (eng::Label* label = circle->setMenuLabel("+1", kLabelScale, true)) {
        // The menu label hangs from its top-left corner: centre it on the disc.
        label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    }
    scene->addChild(circle, kZOrder);
    circle->setSlideInAction(0.0f);

    g_listener = eng::TouchListener::create();
    g_listener->onTouchBegan = [](const eng::Touch& touch) {
        // Looks the disc up at tap time, so a tap after its scene has gone finds null and is
        // passed on. Taps during the slide-in are passed on too, as the disc is not yet in place.
        CTilvCircle* shown = button();
        if (shown == nullptr || !shown->isHit(touch.getLocation(), kHitScale) ||
            shown->getActionByTag(CTilvCircle::kActionTagSlide) != nullptr) {
            return false;
        }
        CTilvSound::GetInstance().playSeOk();
        shown->actionTapNumberButton(false, false);
        g_success = 1;
        return true;
    };
    eng::EventDispatcher::getInstance().addListener(g_listener.get(), kListenerPriority);
}

void CTilvDesktopPlusOneButton::remove() {
    // The listener is registered with the dispatcher, not the disc, so taking the disc out of the
    // scene would not unregister it.
    if (g_listener) {
        eng::EventDispatcher::getInstance().removeListener(g_listener.get());
        g_listener.reset();
    }
    if (CTilvCircle* shown = button()) {
        shown->removeFromParent();
    }
}

bool CTilvDesktopPlusOneButton::isShown() {
    return button() != nullptr;
}

int CTilvDesktopPlusOneButton::getSuccess() {
    return g_success;
}

void CTilvDesktopPlusOneButton::setSuccess(int state) {
    g_success = state;
}
