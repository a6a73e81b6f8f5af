#pragma once

#include "game/menus/CTilvMenuNode.h"

// The home screen: Practice Mode, Try Mode, the settings and (in Japanese) more games under
// "KOBETA"; before the tutorial is finished only the tutorial. Back on it ends the game.
// create answers the one-time information notice instead when that is due.
class CTilvMenuTop : public CTilvMenuNode {
public:
    static constexpr int kIndexPractice = 0;
    static constexpr int kIndexTry = 1;
    static constexpr int kIndexSetting = 3;
    static constexpr int kIndexMoreGames = 4;
    // The tutorial item, alone on the menu of a player who has not finished it.
    static constexpr int kIndexTutorial = 0;

    static CTilvMenuNode* create(int tag);
    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    void update(float dt) override;
    void close();
    const char* menuClassName() const override { return "CTilvMenuTop"; }

    void menuPractice(CTilvCircle* circle, int index);
    void menuRanking(CTilvCircle* circle, int index);
    void menuSetting(CTilvCircle* circle, int index);

    // The tutorial is finished (achievement 0): the full menu rather than the tutorial alone.
    static bool isTutorialFinished();
    // Back to the state at process start: no top menu shown yet (tests).
    static void resetForTests();

    bool rankShown = false;

private:
    CTilvMenuTop() = default;
    void buildTutorialOnly();
    void buildFull();
};
