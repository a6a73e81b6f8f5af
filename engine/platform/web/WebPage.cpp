/*
 * Fetches the page's query and language through small JavaScript functions that return malloc'ed
 * UTF-8 text. take() turns each text into a std::string and frees the buffer, so no caller handles
 * raw memory. The query crosses over as one JSON array of [name, value] pairs, which keeps the
 * order and repeated names: ?a=1&a=2 arrives as [["a","1"],["a","2"]].
 */
#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

// A string the caller frees.
// clang-format off
EM_JS(char*, engWebPageQuery, (), {
    var pairs = [];
    try {
        new URLSearchParams(window.location.search).forEach(function(value, name) {
            pairs.push([ name, value ]);
        });
    } catch (e) {
        // Pairs collected before the exception are dropped, so the answer is the whole query or
        // none of it.
        pairs = [];
    }
    var text = JSON.stringify(pairs);
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});

EM_JS(char*, engWebPageLanguage, (), {
    var text = (typeof navigator === "object" && navigator.language) ? String(navigator.language) : "";
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
// clang-format on

namespace eng {

namespace {

std::string take(char* text) {
    std::string result = text != nullptr ? text : "";
    std::free(text);
    return result;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> WebPage::queryParameters() {
    // With exceptions off, bad text gives a discarded value, which fails is_array() below.
    const nlohmann::json pairs = nlohmann::json::parse(take(engWebPageQuery()), nullptr, false);
    std::vector<std::pair<std::string, std::string>> result;
    if (!pairs.is_array()) {
        return result;
    }
    for (const auto& pair : pairs) {
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
            result.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
    }
    return result;
}

std::string WebPage::language() {
    return take(engWebPageLanguage());
}

}  // namespace eng
