#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/gameplay/CTilvReplayRecorder.h"

// The body of a Try Mode score sent to the leaderboard: the game's version, seed, score, the
// settings that change play, and the replay of its touches, so the service can play it again.
class CTilvScoreSubmission {
public:
    CTilvScoreSubmission() = delete;

    // Without the player: the sender adds it.
    static nlohmann::json body(const CTilvReplayRecorder::Game& game);
};
