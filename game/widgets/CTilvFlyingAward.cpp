/*
 * Puts a number and its icon on one throwaway node in the running scene and lets a single action
 * sequence move, shrink and remove it. The caller gets no handle to the node: the scene holds it
 * and the last step takes it out, so `landed` is the one way to react to the arrival.
 */
#include "game/widgets/CTilvFlyingAward.h"

#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
const char* const kNumberFont = "kx000.fnt";
}  // namespace

float CTilvFlyingAward::fly(const std::string& text, const char* iconImage, const Style& style,
                            const eng::Vec2& from, const eng::Vec2& to,
                            std::function<void()> landed) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Label* label = eng::Label::createWithBMFont(kNumberFont, text);
    // Checked before anything is added, so a failed call leaves the scene as it was and does not
    // run `landed`.
    if (scene == nullptr || label == nullptr) {
        return -1.0f;
    }
    eng::Node* award = eng::Node::create();
    award->setPosition(from.x, from.y + style.offsetY);
    scene->addChild(award);

    label->disableEffect();
    label->setColor(style.color);
    label->setScale(style.scale);
    award->addChild(label);

    eng::Sprite* icon = eng::Sprite::create(iconImage);
    icon->setScale(style.scale);
    icon->setColor(style.color);
    const float iconWidth = icon->getContentSize().width * icon->getScale();
    // Half of each drawn width puts the icon right against the label: a label drawn 60 wide and an
    // icon 20 wide give -(30 + 10) = -40.
    icon->setPositionX(
        -(label->getContentSize().width * label->getScale() / 2.0f + iconWidth / 2.0f));
    award->addChild(icon);

    // endScale applies to the parent node, on top of the scale its children carry: 0.5 and 0.4 end
    // at 0.2.
    std::vector<eng::FiniteTimeAction*> steps = {
        eng::DelayTime::create(style.wait),
        eng::Spawn::create(
            eng::EaseSineInOut::create(eng::MoveTo::create(style.moveTime, to)),
            eng::EaseSineInOut::create(eng::ScaleTo::create(style.moveTime, style.endScale)))};
    if (landed) {
        steps.push_back(eng::CallFunc::create(std::move(landed)));
    }
    steps.push_back(eng::RemoveSelf::create());
    award->runAction(eng::Sequence::create(steps));
    return iconWidth;
}
