/*
 * Supplies what dialogs share: creation, a gradient panel to put behind the contents, and a test
 * for a blocking dialog on the running scene. addPanel calls entryPanel for the colours, which
 * calls entryModalBg for the geometry; addPanel attaches the result, while the other two leave
 * that to their caller.
 */
#include "game/menus/CTilvModalNode.h"

#include "engine/runtime/Director.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "game/app/CTilvDefine.h"
#include "game/widgets/CTilvCircle.h"

CTilvModalNode* CTilvModalNode::create(int tag) {
    auto* modal = new CTilvModalNode();
    if (!modal->initParam(tag)) {
        // The object has not been autoreleased yet, so after a failed initParam it has to be
        // deleted by hand.
        delete modal;
        return nullptr;
    }
    modal->autorelease();
    return modal;
}

void CTilvModalNode::update(float /*dt*/) {}

CTilvCircle* CTilvModalNode::entryModalBg(int tag, const eng::Vec2& centre, const eng::Size& size,
                                          const eng::Color4B& top, const eng::Color4B& bottom) {
    // Callers give the centre, but the panel is placed by its lower left corner: centre (100, 200)
    // with size 80 by 60 gives (60, 170).
    CTilvCircle* panel =
        CTilvCircle::create(eng::Vec2(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f));
    panel->setTag(tag);
    panel->noHit = true;
    eng::LayerGradient* gradient = eng::LayerGradient::create(top, bottom, eng::Vec2(0.0f, -1.0f));
    gradient->setContentSize(size);
    panel->addChild(gradient);
    return panel;
}

CTilvCircle* CTilvModalNode::entryPanel(int tag, const eng::Vec2& centre, const eng::Size& size) {
    const CTilvDefine& d = *CTilvDefine::getInstance();
    // The cast drops the fraction, so 127.9 becomes 127. The values must lie within 0 to 255, as
    // converting a float beyond that range is undefined.
    const auto channel = [](float v) { return static_cast<uint8_t>(v); };
    const uint8_t alpha = channel(d.m_modalPanelAlpha);
    return entryModalBg(tag, centre, size,
                        eng::Color4B(channel(d.m_bgTopColorR), channel(d.m_bgTopColorG),
                                     channel(d.m_bgTopColorB), alpha),
                        eng::Color4B(channel(d.m_bgBottomColorR), channel(d.m_bgBottomColorG),
                                     channel(d.m_bgBottomColorB), alpha));
}

CTilvCircle* CTilvModalNode::addPanel(int tag, const eng::Vec2& centre, const eng::Size& size) {
    CTilvCircle* panel = entryPanel(tag, centre, size);
    // Order -1 puts the panel behind children added at 0 or above.
    addChild(panel, -1);
    return panel;
}

bool CTilvModalNode::getBackgroundTouchDisableModal() {
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return false;
    }
    // Looks at the scene's direct children and no deeper; both ends of the tag range count as
    // blocking.
    for (const eng::Node* child : scene->getChildren()) {
        if (child->getTag() >= kTagBlockingFirst && child->getTag() <= kTagBlockingLast) {
            return true;
        }
    }
    return false;
}
