#pragma once

#include <string>

#include "game/menus/CTilvModalNode.h"

// The one-message dialog: an already localised text and one OK button. create shows it.
class CTilvModalCommon : public CTilvModalNode {
public:
    static constexpr int kTag = 805;
    static constexpr int kIndexOk = 0;

    static CTilvModalCommon* create(const std::string& text);
    void initDefault(const std::string& text);
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    // The OK button's way out, without its sound.
    void close();
    const char* menuClassName() const override { return "CTilvModalCommon"; }

    int panelTag = 401;

private:
    CTilvModalCommon() = default;
};
