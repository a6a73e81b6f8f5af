#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/harness/LaunchOptions.h"

// The launch options a web page's address asks for, in the command line's terms: bot=1,
// botPace=default|human, start=try|practice:N, lang=en|ja, seed=N, verbose=1, and
// leaderboard=URL, the ranking service (http or https only; any other is ignored with a log
// line). Other names are ignored: an address is easily shared, so it reaches nothing beyond how
// the game starts and which service ranks it (no files; the token a service issued is never
// shown to another, see CTilvWebLeaderboardToken).
class WebQuery {
public:
    WebQuery() = delete;

    // False, and why in `error`, for a value the command line would refuse too.
    static bool toOptions(const std::vector<std::pair<std::string, std::string>>& query,
                          LaunchOptions& options, std::string& error);
};
