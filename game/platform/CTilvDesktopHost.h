#pragma once

#include <string>

class CTilvHostBridge;

// The host methods a desktop machine can offer: the app's version, opening web
// addresses in the user's browser, sharing through the clipboard, a "+1" button
// of its own, a version-update dialog, and analytics as debug lines. Everything
// else stays unregistered, so those calls are no-ops.
class CTilvDesktopHost {
public:
    CTilvDesktopHost() = delete;

    // What a request to open an address does: start the desktop's browser, or nothing (a copy of
    // a run played ahead of it, which must not open every page a second time).
    enum class Opener { Browser, None };

    static void registerMethods(Opener opener = Opener::Browser);

    // Only http and https addresses without control characters are opened.
    static bool isOpenableUrl(const std::string& address);
    // Starts the desktop's opener with the address as its one argument (no
    // shell involved) and does not wait for it. False when refused or not started.
    static bool openUrl(const std::string& address);

    // Copies the message to the clipboard: share state 1 and the "copied" notice,
    // or state -1 and no notice when there is no clipboard to take it.
    static void postShare(const std::string& message);
    static int getShareSuccess();

private:
    static void registerShare(CTilvHostBridge& bridge);
    static void registerPlusOne(CTilvHostBridge& bridge);
    static void registerAnalytics(CTilvHostBridge& bridge);
};
