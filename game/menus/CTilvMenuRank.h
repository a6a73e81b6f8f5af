#pragma once

#include "game/menus/CTilvMenuNode.h"

// The Try Mode menu: its description, the player's rank, the leaderboard, Back and Next.
class CTilvMenuRank : public CTilvMenuNode {
public:
    static CTilvMenuRank* create(int tag);
    void close();
    const char* menuClassName() const override { return "CTilvMenuRank"; }

private:
    CTilvMenuRank() = default;
};
