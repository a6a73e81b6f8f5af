#pragma once

// The leaderboard, reached through the host activity. The rank is polled: ask
// with checkRank(), then read getRank() on later frames until it is 1 or more.
class LobiInterface {
public:
    LobiInterface() = delete;

    static void sendRanking(int score);
    static void checkRank();
    // Below 1 while no rank is known; -1 when the host cannot say.
    static int getRank();
    static void resetRank();
    static void presentRanking();
    // Nothing behind these on this platform.
    static void presentProfile();
    static void presentLobiPlay();
};
