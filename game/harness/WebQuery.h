#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/harness/LaunchOptions.h"

// The launch options a web page's address asks for, in the command line's terms: bot=1,
// start=try|practice:N, lang=en|ja, seed=N, verbose=1. Other names are ignored: an address is
// easily shared, so it reaches nothing beyond how the game starts (no files, no addresses).
class WebQuery {
public:
    WebQuery() = delete;

    // False, and why in `error`, for a value the command line would refuse too.
    static bool toOptions(const std::vector<std::pair<std::string, std::string>>& query,
                          LaunchOptions& options, std::string& error);
};
