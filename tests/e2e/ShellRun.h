#pragma once

#include <string>

// What a shell command printed and how it ended, for the tests that run the kobeta executable.
struct ShellRun {
    int exitCode = -1;   // -1 when it did not exit normally or could not start
    std::string output;  // what it wrote, as the command line redirects it

    static ShellRun run(const std::string& command);
};
