#pragma once

#include <string>

class CTilvHostBridge;

// The host methods a desktop machine can offer: the app's version, opening web
// addresses in the user's browser, a "+1" button of its own, and analytics as
// debug lines. Everything else stays unregistered, so those calls are no-ops.
class CTilvDesktopHost {
public:
    CTilvDesktopHost() = delete;

    static void registerMethods();

    // Only http and https addresses without control characters are opened.
    static bool isOpenableUrl(const std::string& address);
    // Starts the desktop's opener with the address as its one argument (no
    // shell involved) and does not wait for it. False when refused or not started.
    static bool openUrl(const std::string& address);

private:
    static void registerPlusOne(CTilvHostBridge& bridge);
    static void registerAnalytics(CTilvHostBridge& bridge);
};
