#pragma once

namespace eng {

// Writes one formatted debug line (printf format) to stderr; a newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Silences the log (tests that provoke diagnostics on purpose); returns the old value.
bool setLogMuted(bool muted);

}  // namespace eng
