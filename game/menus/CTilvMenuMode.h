#pragma once

#include "game/menus/CTilvMenuNode.h"

// The Practice Mode grid: 24 stages with their stars or locks, and Back. Every visit rebuilds it
// from the saved high scores, so a stage opened by the last game is open the next time.
class CTilvMenuMode : public CTilvMenuNode {
public:
    static constexpr int kIndexBack = 0;
    static constexpr int kIndexFirstStage = 1;  // stage i is item i + 1

    static CTilvMenuMode* create(int tag);
    void update(float dt) override;
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    const char* menuClassName() const override { return "CTilvMenuMode"; }

    // The grid position of stage i, row by row from the top left.
    static eng::Vec2 stagePosition(int stageIndex);
    // The session takes stage index - 1 and the music menu follows.
    void menuNext(CTilvCircle* circle, int index);
    // A new top menu follows.
    void menuPrev(CTilvCircle* circle, int index);

private:
    CTilvMenuMode() = default;
    void addStage(int stageIndex);
};
