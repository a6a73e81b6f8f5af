/*
 * Gathers one recorded game, the build's version and the player's settings into a single JSON
 * object; the settings are read from the save data when body is called.
 */
#include "game/platform/CTilvScoreSubmission.h"

#include <variant>

#include "game/app/BuildConfig.h"
#include "game/settings/CTilvSaveData.h"

nlohmann::json CTilvScoreSubmission::body(const CTilvReplayRecorder::Game& game) {
    nlohmann::json settings = nlohmann::json::object();
    for (const auto& [key, value] : CTilvSaveData::GetInstance().getPlaySettings()) {
        // Each value keeps its own type, so a switch is written as true or false and a number as a
        // number.
        std::visit([&settings, key = key](auto v) { settings[key] = v; }, value);
    }
    return {
        {"version", BuildConfig::kVersion},
        {"seed", game.seed},
        {"score", game.score},
        {"settings", settings},
        {"replay", game.replay},
    };
}
