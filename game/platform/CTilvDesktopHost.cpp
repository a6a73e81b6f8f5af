/*
 * Answers the game's host calls on a desktop machine by registering a C++ handler for each with
 * the host bridge, under the activity class, a method name and a JNI signature. registerMethods is
 * the way in: it adds the version, address and version-up handlers itself and passes the bridge to
 * three helpers for sharing, "+1" and analytics. Share handlers meet only in g_shareState, written
 * by a share and read back by a later call. An address is checked by isOpenableUrl before openUrl
 * starts another process for it.
 */
#include "game/platform/CTilvDesktopHost.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "engine/core/Log.h"
#include "engine/services/Clipboard.h"
#include "game/app/BuildConfig.h"
#include "game/platform/CTilvDesktopPlusOneButton.h"
#include "game/platform/CTilvDesktopShareNotice.h"
#include "game/platform/CTilvDesktopVersionUpDialog.h"
#include "game/platform/CTilvHostBridge.h"

namespace {

// A bare name without a slash, so execvp looks it up on PATH.
constexpr const char* kOpener = "xdg-open";
constexpr int kShareDone = 1;
constexpr int kShareFailed = -1;

// What became of the last share: 0 pending (the game writes it before each), 1 copied, -1 not.
int g_shareState = 0;

bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        // The length test comes first, so a text shorter than the prefix fails here and is not
        // read past its end. The cast matters because tolower is undefined for negative char
        // values.
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    static_cast<unsigned char>(prefix[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

void CTilvDesktopHost::registerMethods(Opener opener) {
    auto& bridge = CTilvHostBridge::GetInstance();
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "getVersionNo", "()Ljava/lang/String;",
                          [](const CTilvHostBridge::Args&) {
                              return CTilvHostBridge::Value(std::string(BuildConfig::kVersion));
                          });
    // The method is registered whichever opener is chosen; with one other than Browser the call is
    // accepted and dropped. The result of openUrl goes no further, so the caller gets an empty
    // value either way.
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "openUrl", "(Ljava/lang/String;)V",
                          [opener](const CTilvHostBridge::Args& args) {
                              if (opener == Opener::Browser) {
                                  openUrl(std::get<std::string>(args[0]));
                              }
                              return CTilvHostBridge::Value();
                          });
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "setModalVersionUp", "()V",
                          [](const CTilvHostBridge::Args&) {
                              CTilvDesktopVersionUpDialog::request();
                              return CTilvHostBridge::Value();
                          });
    registerShare(bridge);
    registerPlusOne(bridge);
    registerAnalytics(bridge);
}

void CTilvDesktopHost::registerShare(CTilvHostBridge& bridge) {
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "postShare", "(Ljava/lang/String;)V",
                          [](const CTilvHostBridge::Args& args) {
                              postShare(std::get<std::string>(args[0]));
                              return CTilvHostBridge::Value();
                          });
    // The value is stored as it comes. Writing 0 before a share keeps the previous share's 1 or -1
    // from being read as the new result.
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "setShareSuccess", "(I)V",
                          [](const CTilvHostBridge::Args& args) {
                              g_shareState = std::get<int>(args[0]);
                              return CTilvHostBridge::Value();
                          });
    bridge.registerMethod(
        CTilvHostBridge::kActivityClass, "getShareSuccess", "()I",
        [](const CTilvHostBridge::Args&) { return CTilvHostBridge::Value(getShareSuccess()); });
}

// The outcome is known before this returns, so the state goes straight to 1 or -1. Done means the
// text reached the clipboard, not that anyone received it; the notice appears only then.
void CTilvDesktopHost::postShare(const std::string& message) {
    if (!eng::Clipboard::getShared().setText(message)) {
        g_shareState = kShareFailed;
        eng::log("kobeta: no clipboard here, so the share message was not copied");
        return;
    }
    g_shareState = kShareDone;
    CTilvDesktopShareNotice::show();
}

int CTilvDesktopHost::getShareSuccess() {
    return g_shareState;
}

void CTilvDesktopHost::registerAnalytics(CTilvHostBridge& bridge) {
    // Nothing leaves the machine: screens and events are debug lines (--verbose).
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "sendScreen", "(Ljava/lang/String;)V",
                          [](const CTilvHostBridge::Args& args) {
                              eng::logDebug("analytics: screen %s",
                                            std::get<std::string>(args[0]).c_str());
                              return CTilvHostBridge::Value();
                          });
    // Three strings and an int in the signature are args[0] to args[3]; a std::get type that
    // differs from the signature would throw.
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "sendEvent",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                          [](const CTilvHostBridge::Args& args) {
                              eng::logDebug("analytics: event %s / %s / %s / %d",
                                            std::get<std::string>(args[0]).c_str(),
                                            std::get<std::string>(args[1]).c_str(),
                                            std::get<std::string>(args[2]).c_str(),
                                            std::get<int>(args[3]));
                              return CTilvHostBridge::Value();
                          });
}

void CTilvDesktopHost::registerPlusOne(CTilvHostBridge& bridge) {
    // Turns an action without a result into a handler that returns the empty value. The action is
    // captured by copy because the handler is called long after this function has returned.
    const auto none = [](auto&& action) {
        return [action](const CTilvHostBridge::Args& args) {
            action(args);
            return CTilvHostBridge::Value();
        };
    };
    bridge.registerMethod(
        CTilvHostBridge::kActivityClass, "setPlusOneButton", "()V",
        none([](const CTilvHostBridge::Args&) { CTilvDesktopPlusOneButton::show(); }));
    bridge.registerMethod(
        CTilvHostBridge::kActivityClass, "deletePlusOneButton", "()V",
        none([](const CTilvHostBridge::Args&) { CTilvDesktopPlusOneButton::remove(); }));
    bridge.registerMethod(CTilvHostBridge::kActivityClass, "setPlusOneSuccess", "(I)V",
                          none([](const CTilvHostBridge::Args& args) {
                              CTilvDesktopPlusOneButton::setSuccess(std::get<int>(args[0]));
                          }));
    bridge.registerMethod(
        CTilvHostBridge::kActivityClass, "getPlusOneSuccess", "()I",
        [](const CTilvHostBridge::Args&) {
            return CTilvHostBridge::Value(CTilvDesktopPlusOneButton::getSuccess());
        });
}

bool CTilvDesktopHost::isOpenableUrl(const std::string& address) {
    const bool web = startsWithNoCase(address, "https://") || startsWithNoCase(address, "http://");
    if (!web) {
        return false;
    }
    // Unsigned bytes keep UTF-8 text acceptable: 0xE3 as a signed char would be negative and fail
    // the 0x20 test.
    for (unsigned char c : address) {
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

// True means the process for the opener was created, not that a page opened: a failed exec ends
// that process with 127, which nobody here waits for.
bool CTilvDesktopHost::openUrl(const std::string& address) {
    if (!isOpenableUrl(address)) {
        eng::log("desktop host: not opening an address that is not http or https");
        return false;
    }
    // Two forks: the middle process exits at once and is reaped here, so the
    // opener runs on without leaving a zombie or blocking the frame.
    const pid_t child = ::fork();
    if (child < 0) {
        eng::log("desktop host: could not start %s (errno %d)", kOpener, errno);
        return false;
    }
    if (child == 0) {
        // Both children leave through _exit, so the game's exit handlers and its copied, unflushed
        // output buffers don't run a second time in them.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            char* const argv[] = {const_cast<char*>(kOpener), const_cast<char*>(address.c_str()),
                                  nullptr};
            ::execvp(kOpener, argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    // A signal can interrupt the wait; stopping there would leave the child unreaped and judge a
    // status that was never filled in.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The middle process exits with 1 when the second fork failed, which gives false here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
