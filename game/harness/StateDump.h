#pragma once

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

// The observable state of the game as one JSON object: what replays, tests,
// the web tests and soak runs read back. Positions are design points in world space.
class StateDump {
public:
    // What the platform's host shows of its own, for the "host" entry.
    using HostPart = std::function<nlohmann::json()>;

    static nlohmann::json capture(uint64_t frame, double time, int drawCalls);
    // Installed by the launcher of a platform whose host draws inside the game; without one
    // (or given an empty one) the entry is null.
    static void setHostPart(HostPart part);
};
