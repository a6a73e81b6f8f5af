#pragma once

#include "game/menus/CTilvMenuNode.h"

// The music menu before every game: twelve tracks, Back and START!. It starts the saved track
// when a run first reaches it, plays a chosen track at once and saves the choice. On Japanese
// devices the remote configuration may lock the later tracks until the player has reviewed the
// game.
class CTilvMenuSound : public CTilvMenuNode {
public:
    static constexpr int kIndexBack = 0;
    static constexpr int kIndexStart = 1;
    static constexpr int kIndexFirstTrack = 2;  // track n is item n + 2

    static CTilvMenuSound* create(int tag);
    void update(float dt) override;
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    const char* menuClassName() const override { return "CTilvMenuSound"; }

    // The place of track n: two columns of six, from the top down.
    static eng::Vec2 trackPosition(int track);
    // Track index - 2 becomes the music, starts from its beginning and carries the highlight.
    void menuSound(CTilvCircle* circle, int index);
    // Back to the practice grid or the Try Mode menu, by the session's game mode.
    void menuPrev(CTilvCircle* circle, int index);

    // The item with the current-choice highlight; null before one is marked.
    CTilvCircle* currentChoice() const { return m_currentChoice; }

private:
    CTilvMenuSound() = default;
    static void startSavedMusic();
    void addTrack(int track, bool lockable);
    void markCurrentChoice(CTilvCircle* item);

    // Not owned: a child of this menu.
    CTilvCircle* m_currentChoice = nullptr;
};
