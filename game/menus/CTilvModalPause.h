#pragma once

#include "game/menus/CTilvModalNode.h"

// The dialog of a paused game: resume, or finish the game, over a translucent panel.
class CTilvModalPause : public CTilvModalNode {
public:
    static constexpr int kIndexResume = 0;
    static constexpr int kIndexFinish = 1;

    static CTilvModalPause* create(int tag);
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    // Back on the open dialog resumes, as its first choice does.
    void backKey() override;
    const char* menuClassName() const override { return "CTilvModalPause"; }

    int panelTag = 402;
    float savedTimeScale = 1.0f;

private:
    CTilvModalPause() = default;
    void choose(int index);
};
