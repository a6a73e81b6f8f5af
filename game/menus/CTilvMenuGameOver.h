#pragma once

#include <string>

#include "game/menus/CTilvMenuNode.h"

// The results of a game: score, best, stars, achievements, a tip, the rank; play again, share
// or the leaderboard, and back.
class CTilvMenuGameOver : public CTilvMenuNode {
public:
    enum kItem {
        kItemStart = 0,
        kItemBack = 1,
        kItemShare = 2,
        kItemLeaderboard = 3,
    };

    static CTilvMenuGameOver* create(int tag);
    // The process-wide pacing (interstitial count, tips cursor, clock) back to a fresh start.
    static void resetForTests();

    void hit(const eng::Vec2& position, int index, CTilvCircle* circle) override;
    void update(float dt) override;
    // Leaves with its advertisements and stars; the caller opens what follows.
    void close();
    const char* menuClassName() const override { return "CTilvMenuGameOver"; }

    // START!: the review request now and then, else the practice grid after an unlock, else the
    // same game again.
    void menuNext();
    // A new top menu.
    void menuPrev();
    void menuShare();
    // At most one new achievement per game-over.
    void checkAchievements();
    // The next tip of the stage's group: its text and its picture.
    void displayTips();
    // Advances `cursor` through the group's tips (back to the first after the last) and answers
    // the tip there; notes the tip's font size and whether it needs the screen to itself.
    int getHint(int group, int& cursor);

    // The game's name ("3-2", "TRY MODE").
    static std::string gameName();

    std::string shareText;
    bool rankShown = false;
    bool nextUnlocked = false;
    bool adsSuppressed = false;
    bool interstitialNow = false;
    int tipFontSize = 0;
    // The tip shown, 0 for none.
    int tipShown = 0;

private:
    CTilvMenuGameOver() = default;
    void build();
    void checkNextUnlocked(int score);
    void showAds();
    void updateRank(float dt);
    // A line of letters drawn as a title at yFraction.
    void spellLine(const char* format, int value, float yFraction);
};
