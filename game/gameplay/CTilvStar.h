#pragma once

#include "engine/scene/Node.h"

// The one-to-five-star rating of a score, the practice stages it opens, and the rows of stars
// that show it: the result row, the rows of dialogs and the small rows of the stage grid.
class CTilvStar {
public:
    static CTilvStar& GetInstance();
    // Back to the state of a fresh start (tests).
    void resetForTests();
    virtual ~CTilvStar();

    // Stars 1..5 for a score; 0 and any score below the two-star mark is one star.
    int getStarNum(int score) const;
    // The stars of a practice stage, or -1 while it is locked: a stage after the first opens
    // once the stage before it in the level table has a best score at the unlock mark. An open
    // stage never played has one star. Indices outside the table are locked.
    int getModeStar(int practiceMode, int level, int stageIndex) const;

    // The result row: five stars for the score in the session's display layer, `yOffset` above
    // the usual height, sliding in after a pause.
    void startView(int score, float yOffset);
    // A row of `total` stars, the first `earned` lit, centred across the window at `yFraction`
    // of its height in `parent`, sliding in after `delay`. With `highlightNext` the first unlit
    // star gets a lit copy on top that arrives later. Replaces an earlier row in `parent`.
    void startViewManual(int earned, int total, float delay, bool highlightNext, float yFraction,
                         eng::Node* parent);
    // A row in the current modal dialog with the next star highlighted.
    void tutorialStartView(int earned, int total);
    // Slides the stars of the display layer (endView) or of the current modal out.
    void endView();
    void endTutorialView();
    // The small row under a stage circle of the practice grid.
    void setMultiStar(eng::Node* parent, int earned);

    int m_starNum = 0;    // stars of the last startView
    float m_rowX = 0.0f;  // centre of the last row drawn
    float m_rowY = 0.0f;

private:
    CTilvStar() = default;
};
