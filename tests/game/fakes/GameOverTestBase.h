#pragma once

#include <string>
#include <vector>

#include "game/gameplay/CTilvGameManager.h"
#include "tests/game/fakes/CircleSceneTestBase.h"
#include "tests/game/fakes/RecordingHost.h"

class CTilvCircle;
class CTilvMenuGameOver;

// The running game on the circle scene (main layer, session, every host method recorded), on
// a Japanese device, where every advertisement may show, with the review request already
// answered. Games are ended through the session, so each result comes up as after a real game.
class GameOverTestBase : public CircleSceneTestBase {
protected:
    using GM = CTilvGameManager;

    void SetUp() override;

    // Plays a game of `mode` (on `stage` in Practice Mode) that ends with `score`: START! on the
    // results showing (else a new game as the menus start one), then time is up. Answers the
    // results menu it brings up.
    CTilvMenuGameOver* finishGame(GM::kGameMode mode, int stage, int score);
    // Waits for the item of the current menu to land, then taps it through the session.
    void tapItem(int index);
    // The letter lines of the menu, top to bottom (titles, SCORE, BEST, the rank display).
    static std::vector<std::string> letterLines(const eng::Node* menu);
    std::string currentMenuClass() const;
    std::string currentModalClass() const;
    int calls(const std::string& method) const;
    // Stars of the result row in the display layer, and how many of them are lit.
    int starCount(bool litOnly) const;

    GM& session = GM::GetInstance();
    RecordingHost host;
};
