#pragma once

namespace eng {

// Writes one formatted line (printf format) to stderr; a newline is added. For what a player
// or a developer must hear of: a failure, a missing service.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same for debug lines (configuration read, version checks): written only while the log is
// verbose.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Silences the log (tests that provoke diagnostics on purpose); returns the old value.
bool setLogMuted(bool muted);

// Debug lines on or off (off at start); returns the old value.
bool setLogVerbose(bool verbose);
bool isLogVerbose();

}  // namespace eng
