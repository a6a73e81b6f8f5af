#pragma once

#include <string>

class CTilvHostBridge;

// The host methods a web page can offer: the app's version, opening web addresses in a new tab,
// sharing through the browser's share sheet (else the clipboard) with the share state set from the
// outcome, a "+1" button of HTML over the canvas, the version-update notice as HTML, and analytics
// as debug lines of the browser's console, and the leaderboard when the page names a service.
// Everything else stays unregistered, so those calls are no-ops. The page's side of each lives in
// the page's script, under Module.kobetaHost.
class CTilvWebHost {
public:
    CTilvWebHost() = delete;

    static void registerMethods();
    // The leaderboard's methods, speaking to the service at `serviceUrl` through the shared HTTP
    // client (fetch); its token in the browser's storage. Sends what earlier visits left unsent.
    static void registerLeaderboard(const std::string& serviceUrl);

private:
    static void registerShare(CTilvHostBridge& bridge);
    static void registerPlusOne(CTilvHostBridge& bridge);
    static void registerAnalytics(CTilvHostBridge& bridge);
};
