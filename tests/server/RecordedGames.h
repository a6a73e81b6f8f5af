#pragma once

#include <nlohmann/json.hpp>

// Real Try Mode games for the service to verify: the game's bot plays one straight from launch
// and the game records its submission body (seed, score, settings, replay), as a player's game
// would send it. Each is played once per test process.
class RecordedGames {
public:
    static constexpr uint32_t kSeed = 7;

    // At a person's pace: the board accepts it.
    static const nlohmann::json& humanPace();
    // At the bot's own clockwork pace: refused as machine play.
    static const nlohmann::json& defaultPace();
};
