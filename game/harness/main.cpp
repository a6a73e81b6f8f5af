#include <cstdio>
#include <string>
#include <vector>

#include "game/harness/GameLauncher.h"
#include "game/harness/LaunchOptions.h"
#include "game/harness/ReplayForkServer.h"

namespace {

int runGame(const std::vector<std::string>& args) {
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::parse(args, options, error)) {
        std::fprintf(stderr, "kobeta: %s\n%s", error.c_str(), LaunchOptions::usage());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(LaunchOptions::usage(), stdout);
        return 0;
    }
    return GameLauncher::run(options);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == ReplayForkServer::kOption) {
        // Each forked child comes back here with its own arguments; the server, once the
        // service has gone, with none.
        const auto child = ReplayForkServer::serve();
        return child ? runGame(*child) : 0;
    }
    return runGame(args);
}
