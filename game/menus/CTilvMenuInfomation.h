#pragma once

#include "game/menus/CTilvMenuNode.h"

// The one-time notice for Japanese players who have played: rate the game, or go on.
class CTilvMenuInfomation : public CTilvMenuNode {
public:
    static CTilvMenuInfomation* create(int tag);
    static bool isInfomation();
    void close();
    const char* menuClassName() const override { return "CTilvMenuInfomation"; }

private:
    CTilvMenuInfomation() = default;
};
