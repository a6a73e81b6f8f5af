#pragma once

#include "game/menus/CTilvMenuNode.h"

// The Practice Mode grid: 24 stages with their stars or locks, and Back.
class CTilvMenuMode : public CTilvMenuNode {
public:
    static CTilvMenuMode* create(int tag);
    const char* menuClassName() const override { return "CTilvMenuMode"; }

private:
    CTilvMenuMode() = default;
};
