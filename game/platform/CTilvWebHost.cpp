/*
 * Answers the game's host calls in a browser, by registering lambdas on the host bridge that hand
 * their arguments to small JavaScript functions. Setup creates the page's state object first and
 * then the methods, because the JavaScript functions read that object without checking that it
 * exists. Calls into the page return at once. What the player does later reaches the game by
 * polling: browser callbacks write the share and "+1" states into the page object, and the getter
 * methods read them back as ints. The leaderboard is attached by a separate call that needs the
 * service's address.
 */
#include "game/platform/CTilvWebHost.h"

#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/app/BuildConfig.h"
#include "game/platform/CTilvHostBridge.h"
#include "game/platform/CTilvLeaderboardHost.h"
#include "game/platform/CTilvWebLeaderboardToken.h"
#include "game/platform/CTilvWebNotice.h"
#include "game/settings/CTilvLocalize.h"

// The page's side. Module.kobetaHost holds the states the game polls: `share` (0 pending, 1 done,
// -1 failed or cancelled) and `plusOne` (1 once the button was pressed). Its notices are
// CTilvWebNotice's.
// clang-format off
EM_JS(void, kobetaWebHostInstall, (), {
    if (Module.kobetaHost) {
        // Installing again keeps the states and any button already on the page; a fresh object
        // would lose the reference needed to remove that button.
        return;
    }
    Module.kobetaHost = {share : 0, plusOne : 0, button : null};
});
// clang-format on

// Only http and https addresses, without control characters, as the browser's own parser reads
// them; a new tab that cannot reach back into the game's page.
// clang-format off
EM_JS(int, kobetaWebOpenUrl, (const char* address), {
    var text = UTF8ToString(address);
    for (var i = 0; i < text.length; i++) {
        var code = text.charCodeAt(i);
        if (code < 32 || code === 127) {
            return 0;
        }
    }
    var url;
    try {
        // Without a base address the constructor throws on relative text such as "page.html", so
        // that is refused as well.
        url = new URL(text);
    } catch (e) {
        return 0;
    }
    if (url.protocol !== "http:" && url.protocol !== "https:") {
        return 0;
    }
    window.open(url.href, "_blank", "noopener,noreferrer");
    return 1;
});

// Both strings are copied out of the game's memory before anything asynchronous starts, since the
// promise callbacks run after the caller's buffers may be gone. The share state is not reset here:
// an older 1 or -1 stays readable until this share settles or setShareSuccess overwrites it.
EM_JS(void, kobetaWebShare, (const char* message, const char* copiedText), {
    var host = Module.kobetaHost;
    var text = UTF8ToString(message);
    var copied = UTF8ToString(copiedText);
    var done = function() { host.share = 1; };
    var failed = function() { host.share = -1; };
    if (navigator.share) {
        // The promise also rejects when the player dismisses the share sheet, which is how a
        // cancelled share becomes -1.
        navigator.share({text : text}).then(done, failed);
    } else if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(function() {
            // The state is set before the notice, so the game sees the share as done even if
            // showing the notice throws.
            done();
            Module.kobetaHostNotice(copied, null, null, 2500);
        }, failed);
    } else {
        // Browsers can withhold both interfaces, for example on a page not served securely. The
        // state is then -1 before the call even returns.
        failed();
    }
});

EM_JS(void, kobetaWebSetShare, (int state), { Module.kobetaHost.share = state; });
// The "| 0" makes the result a C int whatever the property holds; undefined would read as 0.
EM_JS(int, kobetaWebGetShare, (), { return Module.kobetaHost.share | 0; });
// clang-format on

// The button stands over the dialog's panel, between its text and its close item; it follows
// the canvas when the window changes size.
// clang-format off
EM_JS(void, kobetaWebShowPlusOne, (), {
    var host = Module.kobetaHost;
    if (host.button) {
        // A second request keeps the button already shown, so there is one button with one click
        // listener.
        return;
    }
    var button = document.createElement("button");
    button.className = "kobeta-plus-one";
    button.type = "button";
    button.textContent = "+1";
    button.addEventListener("click", function() { host.plusOne = 1; });
    document.body.appendChild(button);
    host.button = button;
});

EM_JS(void, kobetaWebRemovePlusOne, (), {
    var host = Module.kobetaHost;
    if (host.button) {
        // Removing the button leaves plusOne alone, so a press made just before can still be
        // polled. Clearing the reference lets the next request create a new button.
        host.button.remove();
        host.button = null;
    }
});

EM_JS(void, kobetaWebSetPlusOne, (int state), { Module.kobetaHost.plusOne = state; });
EM_JS(int, kobetaWebGetPlusOne, (), { return Module.kobetaHost.plusOne | 0; });

EM_JS(void, kobetaWebAnalytics, (const char* line), { console.debug(UTF8ToString(line)); });
// clang-format on

void CTilvWebHost::registerMethods() {
    kobetaWebHostInstall();
    CTilvWebNotice::install();
    auto& bridge = CTilvHostBridge::GetInstance();
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "getVersionNo", "()Ljava/lang/String;",
                          [](const CTilvHostBridge::Args&) {
                              // Wrapped as a std::string so that the variant holds its string
                              // alternative; the bridge's typed call returns the fallback for any
                              // other.
                              return CTilvHostBridge::Value(std::string(BuildConfig::kVersion));
                          });
    bridge.registerMethod(
        CTilvHostBridge::kActivityClass, "openUrl", "(Ljava/lang/String;)V",
        [](const CTilvHostBridge::Args& args) {
            // The bridge has checked the arguments against the signature, so std::get cannot throw
            // here. A 0 also covers control characters and unparsable text. A 1 means the address
            // was accepted, not that a tab appeared: with "noopener" window.open returns null
            // either way.
            if (kobetaWebOpenUrl(std::get<std::string>(args[0]).c_str()) == 0) {
                eng::log("web host: not opening an address that is not http or https");
            }
            return CTilvHostBridge::Value();
        });
    bridge.registerMethod(
        CTilvHostBridge::kActivityClass, "setModalVersionUp", "()V",
        [](const CTilvHostBridge::Args&) {
            // The texts are looked up on each call, not at registration.
            CTilvWebNotice::show(
                CTilvLocalize::getString("version_up_message", "version_up_message"),
                CTilvLocalize::getString("web_version_reload", "web_version_reload"),
                CTilvLocalize::getString("web_notice_close", "web_notice_close"),
                CTilvWebNotice::kUntilClosed);
            return CTilvHostBridge::Value();
        });
    registerShare(bridge);
    registerPlusOne(bridge);
    registerAnalytics(bridge);
}

void CTilvWebHost::registerLeaderboard(const std::string& serviceUrl) {
    CTilvLeaderboardHost& leaderboard = CTilvLeaderboardHost::GetInstance();
    // Must come before start, which sends submissions left from an earlier run and needs the
    // address and token store for that. The leaderboard host takes ownership of the store.
    leaderboard.configure(serviceUrl, std::make_unique<CTilvWebLeaderboardToken>(serviceUrl));
    // presentRanking opens the ranking page through openUrl above: a new tab.
    leaderboard.start();
}

void CTilvWebHost::registerShare(CTilvHostBridge& bridge) {
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "postShare", "(Ljava/lang/String;)V",
                          [](const CTilvHostBridge::Args& args) {
                              kobetaWebShare(
                                  std::get<std::string>(args[0]).c_str(),
                                  CTilvLocalize::getString("share_copied", "share_copied"));
                              return CTilvHostBridge::Value();
                          });
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "setShareSuccess", "(I)V",
                          [](const CTilvHostBridge::Args& args) {
                              kobetaWebSetShare(std::get<int>(args[0]));
                              return CTilvHostBridge::Value();
                          });
    bridge.registerMethod(
        CTilvHostBridge::kActivityClass, "getShareSuccess", "()I",
        [](const CTilvHostBridge::Args&) { return CTilvHostBridge::Value(kobetaWebGetShare()); });
}

void CTilvWebHost::registerPlusOne(CTilvHostBridge& bridge) {
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "setPlusOneButton", "()V",
                          [](const CTilvHostBridge::Args&) {
                              kobetaWebShowPlusOne();
                              return CTilvHostBridge::Value();
                          });
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "deletePlusOneButton", "()V",
                          [](const CTilvHostBridge::Args&) {
                              kobetaWebRemovePlusOne();
                              return CTilvHostBridge::Value();
                          });
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "setPlusOneSuccess", "(I)V",
                          [](const CTilvHostBridge::Args& args) {
                              // Writes the same field a press sets to 1, so passing 0 clears an
                              // earlier press.
                              kobetaWebSetPlusOne(std::get<int>(args[0]));
                              return CTilvHostBridge::Value();
                          });
    bridge.registerMethod(
        CTilvHostBridge::kActivityClass, "getPlusOneSuccess", "()I",
        [](const CTilvHostBridge::Args&) { return CTilvHostBridge::Value(kobetaWebGetPlusOne()); });
}

void CTilvWebHost::registerAnalytics(CTilvHostBridge& bridge) {
    // Nothing leaves the browser: screens and events are debug lines of its console.
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "sendScreen", "(Ljava/lang/String;)V",
                          [](const CTilvHostBridge::Args& args) {
                              const std::string line =
                                  "analytics: screen " + std::get<std::string>(args[0]);
                              kobetaWebAnalytics(line.c_str());
                              return CTilvHostBridge::Value();
                          });
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "sendEvent",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                          [](const CTilvHostBridge::Args& args) {
                              // With "menu", "tap", "start" and 3 the line reads "analytics: event
                              // menu / tap / start / 3".
                              const std::string line = "analytics: event " +
                                                       std::get<std::string>(args[0]) + " / " +
                                                       std::get<std::string>(args[1]) + " / " +
                                                       std::get<std::string>(args[2]) + " / " +
                                                       std::to_string(std::get<int>(args[3]));
                              kobetaWebAnalytics(line.c_str());
                              return CTilvHostBridge::Value();
                          });
}
