#pragma once

#include <nlohmann/json.hpp>

// The desktop host's part of the state dump: what it shows of its own inside the game.
class DesktopHostDump {
public:
    // Its "+1" button (where to tap it, null while not shown), the share state and the
    // "copied" notice.
    static nlohmann::json capture();
};
