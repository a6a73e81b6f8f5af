#include "tests/e2e/ShellRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace {
ShellRun runOnce(const std::string& command) {
    ShellRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The leak checker's own helper, which stops every thread at exit, now and then crashes on a
// loaded machine. That says nothing about the game, and a real leak report reads differently.
bool leakCheckerCrashed(const ShellRun& run) {
    return run.output.find("Tracer caught signal") != std::string::npos &&
           run.output.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
}
}  // namespace

ShellRun ShellRun::run(const std::string& command) {
    ShellRun result = runOnce(command);
    if (leakCheckerCrashed(result)) {
        std::fprintf(stderr, "ShellRun: the leak checker crashed at exit; running once more\n");
        result = runOnce(command);
    }
    return result;
}
