#pragma once

#include "game/harness/LaunchOptions.h"

// Starts the game that --start asks for, as the Try Mode menu or the practice grid would: the
// session's mode and stage, the saved music track, then the start phase.
class GameStart {
public:
    GameStart() = delete;

    static void startGame(const LaunchOptions& options);
};
