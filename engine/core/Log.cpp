/*
 * Formats printf-style messages into one stderr line each, behind two process-wide atomic
 * switches. Muting wins: a debug line needs verbose on and mute off.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {
std::atomic<bool> g_muted{false};
std::atomic<bool> g_verbose{false};

void writeLine(const char* format, va_list args) {
    if (g_muted.load()) {
        return;
    }
    char line[2048];
    // Text beyond 2047 characters is cut off; the newline is added afterwards, so even a cut line
    // ends properly.
    std::vsnprintf(line, sizeof line, format, args);
    std::fprintf(stderr, "%s\n", line);
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    if (!g_verbose.load()) {
        return;
    }
    va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

bool setLogMuted(bool muted) {
    return g_muted.exchange(muted);
}

bool setLogVerbose(bool verbose) {
    return g_verbose.exchange(verbose);
}

bool isLogVerbose() {
    return g_verbose.load();
}

}  // namespace eng
