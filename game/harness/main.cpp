/*
 * Parses the command line and hands the options to the game launcher, whose result becomes the
 * exit code; refused arguments end with 2 and the usage on standard error.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "game/harness/GameLauncher.h"
#include "game/harness/LaunchOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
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
