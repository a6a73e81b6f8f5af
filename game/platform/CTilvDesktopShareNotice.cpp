/*
 * Shows a short text strip over the running scene that fades in, waits and then removes itself.
 * show builds a holder node with a panel and a label under it and hands its lifetime to the scene
 * and an action sequence. No flag or pointer is kept: isShown and getText search the running scene
 * for the holder's tag, so they follow the node itself, fades included.
 */
#include "game/platform/CTilvDesktopShareNotice.h"

#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/menus/CTilvModalNode.h"
#include "game/settings/CTilvLocalize.h"
#include "game/widgets/CTilvCircle.h"

namespace {

constexpr int kPanelTag = 1;
constexpr int kLabelTag = 2;
constexpr float kFadeInSeconds = 0.2f;
// Long enough to read one line, short enough not to stand in the way.
constexpr float kHoldSeconds = 2.0f;
constexpr float kFadeOutSeconds = 0.4f;

eng::Node* notice() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene != nullptr ? scene->getChildByTag(CTilvDesktopShareNotice::kTag) : nullptr;
}

}  // namespace

void CTilvDesktopShareNotice::show() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    // Removing the old notice first keeps one per scene and restarts the full display time for a
    // repeated share.
    if (eng::Node* old = notice()) {
        old->removeFromParent();
    }
    const eng::Size window = eng::Director::getInstance()->getVisibleSize();
    const eng::Size strip(window.width, window.height * kHeight);
    auto* holder = eng::Node::create();
    holder->setTag(kTag);
    holder->setPosition(eng::Vec2(window.width * 0.5f, window.height * kPosY));
    // Lets the holder's opacity reach the panel and label; without it the fades would act on the
    // empty holder alone.
    holder->setCascadeOpacityEnabled(true);

    CTilvCircle* panel = CTilvModalNode::entryPanel(kPanelTag, eng::Vec2(), strip);
    panel->setCascadeOpacityEnabled(true);
    holder->addChild(panel);

    const CTilvDefine& d = *CTilvDefine::getInstance();
    const std::string text = CTilvLocalize::getString(kTextKey, kTextKey);
    const float textWidth = window.width * CTilvLayout::getInstance()->m_menuTextWidth;
    if (eng::Label* label = eng::Label::createWithSystemFont(
            text, CTilvCircle::kSystemFont, d.m_menuTextFontSize,
            eng::Size(textWidth, strip.height), eng::TextHAlignment::CENTER,
            eng::TextVAlignment::CENTER)) {
        label->enableOutline(eng::Color4B(0, 0, 0, 255), static_cast<int>(d.m_subLabelOutline));
        holder->addChild(label, 1, kLabelTag);
    }

    // Starts invisible so that no frame shows the strip at full strength before the fade. In all
    // it stays 0.2 + 2.0 + 0.4 = 2.6 seconds.
    holder->setOpacity(0);
    holder->runAction(eng::Sequence::create(
        {eng::FadeIn::create(kFadeInSeconds), eng::DelayTime::create(kHoldSeconds),
         eng::FadeOut::create(kFadeOutSeconds), eng::RemoveSelf::create()}));
    scene->addChild(holder, kZOrder);
}

bool CTilvDesktopShareNotice::isShown() {
    return notice() != nullptr;
}

std::string CTilvDesktopShareNotice::getText() {
    const eng::Node* shown = notice();
    const auto* label = shown != nullptr
                            ? dynamic_cast<const eng::Label*>(shown->getChildByTag(kLabelTag))
                            : nullptr;
    // Empty both without a notice and when the notice has no label.
    return label != nullptr ? label->getString() : std::string();
}
