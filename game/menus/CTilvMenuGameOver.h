#pragma once

#include "game/menus/CTilvMenuNode.h"

// The results of a game: score, best, stars, achievements, a tip, the rank; play again, share
// or the leaderboard, and back.
class CTilvMenuGameOver : public CTilvMenuNode {
public:
    static CTilvMenuGameOver* create(int tag);
    void close();
    const char* menuClassName() const override { return "CTilvMenuGameOver"; }

private:
    CTilvMenuGameOver() = default;
};
