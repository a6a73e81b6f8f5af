#pragma once

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "game/menus/CTilvMenuNode.h"

// A menu that sits above everything, usually on a panel; tags 801..819 block every touch to what
// lies behind it.
class CTilvModalNode : public CTilvMenuNode {
public:
    static constexpr int kTagBlockingFirst = 801;
    static constexpr int kTagBlockingLast = 819;
    static constexpr int kZOrderModal = 900;

    static CTilvModalNode* create(int tag);

    // Modals have no per-frame step unless they add one.
    void update(float dt) override;
    const char* menuClassName() const override { return "CTilvModalNode"; }

    // The panel of a modal: a gradient of the given size centred on `centre`, never hit.
    static CTilvCircle* entryModalBg(int tag, const eng::Vec2& centre, const eng::Size& size,
                                     const eng::Color4B& top, const eng::Color4B& bottom);
    // The usual panel: the background's colours at the panel opacity (not added; menus that are
    // no modal use it too).
    static CTilvCircle* entryPanel(int tag, const eng::Vec2& centre, const eng::Size& size);
    // entryPanel, added under the items.
    CTilvCircle* addPanel(int tag, const eng::Vec2& centre, const eng::Size& size);
    // A blocking modal is in the running scene.
    static bool getBackgroundTouchDisableModal();

protected:
    CTilvModalNode() = default;
};
