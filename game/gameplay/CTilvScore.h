#pragma once

#include "engine/core/Vec2.h"

// The score of the current game. So far it keeps the points and the count-up
// start that a shattered enemy credits; the score display, its count-up and the
// flying award join it with the play screen.
class CTilvScore {
public:
    static CTilvScore& GetInstance();
    virtual ~CTilvScore();

    // The display counts up from the old score in tenths of the award.
    void addScore(int points);
    // The flying award from a shattered enemy to the score display. Draws
    // nothing yet: the display it flies to is not built so far.
    void displayScoreNumber(const eng::Vec2& /*position*/, int /*points*/) {}

    int m_score = 0;
    int m_displayScore = 0;
    int m_addStep = 0;

private:
    CTilvScore() = default;
};
