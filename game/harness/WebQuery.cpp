#include "game/harness/WebQuery.h"

namespace {

// "bot", "bot=1", "bot=true" and "bot=on" switch a flag on; anything else leaves it off.
bool isOn(const std::string& value) {
    return value.empty() || value == "1" || value == "true" || value == "on";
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
        }
    }
    return LaunchOptions::parse(args, options, error);
}
