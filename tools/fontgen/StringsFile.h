#pragma once

#include <map>
#include <string>

namespace fontgen {

// The entries of a strings file as the game reads them: one `"key" = "value";` a line, the key
// being what stands before " =" without spaces and quotes, the value what follows without its
// surrounding spaces, quotes and the closing semicolon; the first of two equal keys counts.
class StringsFile {
public:
    using Entries = std::map<std::string, std::string>;

    static Entries parse(const std::string& text);
};

}  // namespace fontgen
