#include "engine/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {
std::atomic<bool> g_muted{false};
}

void log(const char* format, ...) {
    if (g_muted.load()) {
        return;
    }
    char line[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", line);
}

bool setLogMuted(bool muted) {
    return g_muted.exchange(muted);
}

}  // namespace eng
