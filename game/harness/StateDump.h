#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

// The observable state of the game as one JSON object: what replays, tests,
// the web tests and soak runs read back. Positions are design points in world space.
class StateDump {
public:
    static nlohmann::json capture(uint64_t frame, double time, int drawCalls);
};
