#pragma once

#include "game/menus/CTilvMenuNode.h"

// The home screen: Practice Mode, Try Mode, the settings and (in Japanese) more games under
// "KOBETA"; before the tutorial is finished only the tutorial. Back on it ends the game.
// create answers the one-time information notice instead when that is due.
class CTilvMenuTop : public CTilvMenuNode {
public:
    static CTilvMenuNode* create(int tag);
    void close();
    const char* menuClassName() const override { return "CTilvMenuTop"; }

private:
    CTilvMenuTop() = default;
};
