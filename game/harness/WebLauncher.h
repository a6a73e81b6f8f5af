#pragma once

#include <string>

// The web page's start: the options from the address's query, the saved data in the browser's
// storage, the language of the browser, the page's canvas, input and frame loop, the web host,
// and the same bot and start as the command line's. Runs until the page closes.
class WebLauncher {
public:
    // The key the saved data lives under in localStorage.
    static constexpr const char* kStorageKey = "kobeta.UserDefault";
    static constexpr const char* kCanvasSelector = "#canvas";
    // Where the page's preloaded data puts the asset tree.
    static constexpr const char* kAssetRoot = "/assets";

    // Starts the game; returns once the browser's frame loop runs it.
    static int run();

    // The state dump of the frame now, for the page's tests (JSON text).
    static std::string stateJson();
};
