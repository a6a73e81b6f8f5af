/*
 * Shows a message with an OK button. create builds the dialog completely before handing it to
 * showModal; hit plays the sound for OK and calls close, which removes the panel, slides the rest
 * out and gives the dialog back through releaseModal.
 */
#include "game/menus/CTilvModalCommon.h"

#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/platform/CTilvCommonNative.h"

namespace {
constexpr const char* kScreenName = "ModalCommon";
constexpr int kPanelTag = 401;
}  // namespace

CTilvModalCommon* CTilvModalCommon::create(const std::string& text) {
    auto* modal = new CTilvModalCommon();
    modal->initParam(kTag);
    modal->autorelease();
    CTilvCommonNative::sendScreenGoogleAnalytics(kScreenName);
    modal->initDefault(text);
    CTilvMenuFlow::showModal(modal);
    return modal;
}

void CTilvModalCommon::initDefault(const std::string& text) {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    addMenuItem(at(l.m_menuCenterPosX, l.m_modalButtonPosY), kIndexOk, "icon_circle-outline.png",
                nullptr);
    entryMenuText(text, l.m_modalTextPosY, l.m_menuTextHeight,
                  CTilvDefine::getInstance()->m_menuTextFontSize);
    // close removes the panel by this tag, so it must be the one passed to addPanel.
    panelTag = kPanelTag;
    // Screen fractions become a size here: the full width, and m_modalPanelHeight of the height.
    const eng::Vec2 size = at(1.0f, l.m_modalPanelHeight);
    addPanel(panelTag, at(0.5f, l.m_modalPanelPosY), eng::Size(size.x, size.y));
}

void CTilvModalCommon::hit(const eng::Vec2& /*position*/, int index, CTilvCircle* /*circle*/) {
    if (index != kIndexOk) {
        return;
    }
    CTilvSound::GetInstance().playSeOk();
    close();
}

void CTilvModalCommon::close() {
    // A second tap while the dialog slides out must not release it again.
    if (menuState == kMenuStateClosing) {
        return;
    }
    // The panel goes at once; the button and the text slide away.
    removeChildByTag(panelTag);
    slideOut();
    CTilvMenuFlow::releaseModal(this);
}
