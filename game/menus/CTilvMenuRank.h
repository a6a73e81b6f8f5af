#pragma once

#include "game/menus/CTilvMenuNode.h"

// The Try Mode menu: its description, the player's rank, the leaderboard, Back and Next.
class CTilvMenuRank : public CTilvMenuNode {
public:
    static constexpr int kIndexBack = 0;
    static constexpr int kIndexNext = 1;
    static constexpr int kIndexLeaderboard = 2;

    static CTilvMenuRank* create(int tag);
    void update(float dt) override;
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    // The confirming sound, then the slide-out.
    void close();
    const char* menuClassName() const override { return "CTilvMenuRank"; }

    // The music menu follows.
    void menuNext();
    // A new top menu follows.
    void menuPrev();

private:
    CTilvMenuRank() = default;
};
