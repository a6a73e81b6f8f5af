#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "game/app/CTilvGameTypes.h"

// The score of the current game: what a correct answer is worth, the display in the top-left
// corner with its count-up, the award that flies there from a shattered enemy, and the high
// score of the current mode.
class CTilvScore {
public:
    // Tags inside the score display.
    static constexpr int kTagLabel = 100;
    static constexpr int kTagIcon = 101;
    static constexpr int kTagLabelLeaving = 101;

    static CTilvScore& GetInstance();
    // Back to the state of a fresh start (tests).
    void resetForTests();
    virtual ~CTilvScore();

    // The layer the display goes into (the session's display layer).
    void setDisplayLayer(eng::Node* layer) { m_displayLayer = layer; }
    // A game is set up: the score starts at 0 and a fresh display goes into the display
    // layer. The tick clock is kept.
    void init();
    // Adds the number label for `value` to `parent`: left edge at the parent's origin.
    void setLabel(eng::Node* parent, int value);
    // Credits an award; the display counts up to the new total from the total before it.
    void addScore(int points);
    // One frame of the count-up (active play only).
    void update(float dt);
    // Points for one correct answer at the given combo count. The first two arguments are
    // unused; callers pass false and 0.
    int getAddScore(bool unused, int unusedValue, int combo) const;
    // Flies `points` from `position` (running scene space) to the score display's star.
    void displayScoreNumber(const eng::Vec2& position, int points);
    // The game is over: once the last award in flight has landed the display shows the whole
    // score for a moment, then leaves.
    void leaveDisplay();
    // Saves the score as the best of the game's mode (and Practice Mode stage) when it beats
    // it; true when it did.
    bool updateHighScore(CTilvGameTypes::kGameMode gameMode, int practiceMode, int level);

    int m_score = 0;
    int m_displayScore = 0;    // what the display shows; trails m_score during a count-up
    int m_addStep = 0;         // display rise per tick
    float m_countTime = 0.0f;  // s until the next tick

private:
    CTilvScore() = default;
    // The score display in the display layer, or null.
    eng::Node* getDisplay() const;
    void awardLanded();
    // Shows the whole score and has the display leave after a short hold.
    void showFinalScoreAndLeave();

    int m_awardsInFlight = 0;
    bool m_displayLeaving = false;

    eng::RefPtr<eng::Node> m_displayLayer;
};
