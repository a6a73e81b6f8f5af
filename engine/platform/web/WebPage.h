#pragma once

#include <string>
#include <utility>
#include <vector>

namespace eng {

// What the page tells the program about itself: the address's query parameters and the
// browser's language.
class WebPage {
public:
    WebPage() = delete;

    // The query's name=value pairs in their order, decoded; empty when there is none.
    static std::vector<std::pair<std::string, std::string>> queryParameters();
    // navigator.language, for instance "ja-JP"; empty when the browser gives none.
    static std::string language();
};

}  // namespace eng
