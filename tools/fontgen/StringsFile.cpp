/*
 * Splits text into lines and collects the key and value around each line's first equals sign.
 * Lines without one are skipped, and a later equals sign stays in the value.
 */
#include "tools/fontgen/StringsFile.h"

#include <sstream>

namespace fontgen {

namespace {

// Strips leading characters found in front and trailing ones found in back; text made up only of
// these gives an empty string.
std::string trimmed(const std::string& s, const char* front, const char* back) {
    const size_t first = s.find_first_not_of(front);
    if (first == std::string::npos) {
        return "";
    }
    const size_t last = s.find_last_not_of(back);
    return last == std::string::npos || last < first ? "" : s.substr(first, last + 1 - first);
}

}  // namespace

StringsFile::Entries StringsFile::parse(const std::string& text) {
    Entries entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        // The game drops the character right before "=", the space of the usual layout.
        const std::string key = trimmed(line.substr(0, equals == 0 ? 0 : equals - 1), " \"", " \"");
        entries.emplace(key, trimmed(line.substr(equals + 1), " \"", " \";"));
    }
    return entries;
}

}  // namespace fontgen
