#pragma once

#include <string>

// The message the player shares: a rotating slogan, the caller's text, both
// store links and a rotating promotional link.
class CTilvShare {
public:
    CTilvShare() = delete;

    static void post(const std::string& text);

    // Back to a fresh start: the next post draws a new first slogan.
    static void resetForTests();
};
