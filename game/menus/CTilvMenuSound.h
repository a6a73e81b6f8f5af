#pragma once

#include "game/menus/CTilvMenuNode.h"

// The music menu before every game: twelve tracks, Back and START!.
class CTilvMenuSound : public CTilvMenuNode {
public:
    static CTilvMenuSound* create(int tag);
    const char* menuClassName() const override { return "CTilvMenuSound"; }

private:
    CTilvMenuSound() = default;
};
