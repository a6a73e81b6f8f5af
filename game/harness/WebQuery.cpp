#include "game/harness/WebQuery.h"

#include "engine/core/Log.h"

namespace {

// "bot", "bot=1", "bot=true" and "bot=on" switch a flag on; anything else leaves it off.
bool isOn(const std::string& value) {
    return value.empty() || value == "1" || value == "true" || value == "on";
}

bool isWebAddress(const std::string& value) {
    return value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0;
}

}  // namespace

bool WebQuery::toOptions(const std::vector<std::pair<std::string, std::string>>& query,
                         LaunchOptions& options, std::string& error) {
    std::vector<std::string> args;
    for (const auto& [name, value] : query) {
        if (name == "bot" || name == "verbose") {
            if (isOn(value)) {
                args.push_back("--" + name);
            }
        } else if (name == "start" || name == "lang" || name == "seed") {
            args.push_back("--" + name);
            args.push_back(value);
        } else if (name == "botPace") {
            args.push_back("--bot-pace");
            args.push_back(value);
        } else if (name == "leaderboard") {
            // A bad address costs only the leaderboard, not the rest of what the address asks.
            if (isWebAddress(value)) {
                args.push_back("--leaderboard");
                args.push_back(value);
            } else {
                eng::log("web: the leaderboard address is not http or https; no leaderboard");
            }
        }
    }
    return LaunchOptions::parse(args, options, error);
}
