#pragma once

#include <optional>
#include <string>

namespace eng {

// One text under one key of the page's localStorage. The storage can be blocked (privacy
// settings, a sandboxed frame) or full: every call then fails quietly and says so in its answer.
class WebLocalStorage {
public:
    WebLocalStorage() = delete;

    struct Read {
        std::optional<std::string> text;  // none when the key holds nothing
        bool failed = false;              // the storage could not be read at all
    };
    static Read read(const std::string& key);
    // False when the storage refused it.
    static bool write(const std::string& key, const std::string& text);
    static void remove(const std::string& key);
};

}  // namespace eng
