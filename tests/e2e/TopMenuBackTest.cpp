// Back on the top menu ends a headless run by itself: no frame limit, no quit command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/ShellRun.h"

namespace {

namespace fs = std::filesystem;

TEST(TopMenuBackTest, BackOnTheTopMenuEndsAHeadlessRun) {
    const fs::path dir = fs::temp_directory_path() / ("kobeta-back-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The dump after Back is never reached when the run ends at Back; the quit only ends a run
    // that failed to.
    std::ofstream((dir / "back.txt").string()) << "at 1.0 dump\n"
                                                  "at 2.0 key back\n"
                                                  "at 5.0 dump\n"
                                                  "at 5.5 quit\n";
    const std::string command =
        std::string(KOBETA_EXE) + " --headless --data-dir '" + (dir / "data").string() +
        "' --remote-config http://127.0.0.1:9/kx003.json --script '" + (dir / "back.txt").string() +
        "' --dump-state '" + (dir / "dump.jsonl").string() + "' 2>&1";
    const ShellRun result = ShellRun::run(command);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::ifstream dump((dir / "dump.jsonl").string());
    int lines = 0;
    for (std::string line; std::getline(dump, line);) {
        ++lines;
    }
    EXPECT_EQ(lines, 1) << "the run ended at Back, before the second dump";
    fs::remove_all(dir);
}

}  // namespace
