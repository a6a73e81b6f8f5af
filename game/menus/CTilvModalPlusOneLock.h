#pragma once

#include "game/menus/CTilvModalNode.h"

// The "+1" dialog that opens a locked Try Mode once the host reports a "+1". create shows it;
// the host's own "+1" button appears over it a second later.
class CTilvModalPlusOneLock : public CTilvModalNode {
public:
    static constexpr int kTag = 804;
    static constexpr int kIndexClose = 0;

    static CTilvModalPlusOneLock* create();
    // Waits for the host to report the "+1".
    void update(float dt) override;
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    // A new top menu, with Try Mode open, replaces the one underneath.
    void openTopMenu();
    void close();
    const char* menuClassName() const override { return "CTilvModalPlusOneLock"; }

    int panelTag = 401;

private:
    CTilvModalPlusOneLock() = default;
    void showPlusOneButton();
};
