/*
 * Turns phone-service requests into named calls on the host activity class, with results read back
 * through callInt or callString. The share and "+1" outcomes live on the host side, where callers
 * set a state and later read it. The one piece of state kept here is the notification number,
 * which ties scheduling to cancelling: a batch has to be cleared before the next is scheduled so
 * that its numbers start again at 0.
 */
#include "game/platform/CTilvCommonNative.h"

#include "engine/core/Log.h"
#include "game/platform/CTilvHostBridge.h"

namespace {

// The game schedules its reminders as one batch of five right after cancelling
// the previous batch, so these are the numbers ever in use.
constexpr int kNotificationBatchSize = 5;

// Lives in memory only, so a new process starts at 0 again.
int notificationNumber = 0;

CTilvHostBridge& bridge() {
    return CTilvHostBridge::GetInstance();
}
constexpr const char* kActivity = CTilvHostBridge::kActivityClass;

}  // namespace

void CTilvCommonNative::openUrl(const std::string& address) {
    bridge().callVoid(kActivity, "openUrl", address);
}

void CTilvCommonNative::setLocalNotifications(const std::string& text, int delaySeconds) {
    // callVoid answers false when the host did not take the call, and the number then stays free
    // for the next reminder. After a clear, five accepted calls use 0 to 4 and leave the counter
    // at 5.
    if (bridge().callVoid(kActivity, "showLocalNotification", text, delaySeconds,
                          notificationNumber)) {
        ++notificationNumber;
    } else {
        // No notification service here: say what a phone would have been asked for.
        eng::logDebug("no local notifications: reminder in %d s not scheduled: %s", delaySeconds,
                      text.c_str());
    }
}

void CTilvCommonNative::clearLocalNotifications() {
    // Cancels the whole range instead of counting up to notificationNumber, which is 0 after a
    // restart even if an earlier run scheduled reminders.
    for (int number = 0; number < kNotificationBatchSize; ++number) {
        bridge().callVoid(kActivity, "cancelLocalNotification", number);
    }
    notificationNumber = 0;
}

int CTilvCommonNative::getNotificationNumber() {
    return notificationNumber;
}

void CTilvCommonNative::clearBadge() {}
void CTilvCommonNative::loginGameCenter() {}
void CTilvCommonNative::openAchievement() {}
void CTilvCommonNative::postAchievement(int /*index*/, int /*percent*/) {}
void CTilvCommonNative::initGoogleAnalytics() {}

void CTilvCommonNative::postShare(const std::string& text) {
    bridge().callVoid(kActivity, "postShare", text);
}

void CTilvCommonNative::setShareSuccess(int state) {
    bridge().callVoid(kActivity, "setShareSuccess", state);
}

int CTilvCommonNative::getShareSuccess() {
    return bridge().callInt(kActivity, "getShareSuccess", -1);
}

void CTilvCommonNative::sendScreenGoogleAnalytics(const std::string& screen) {
    bridge().callVoid(kActivity, "sendScreen", screen);
}

void CTilvCommonNative::sendEventGoogleAnalytics(const std::string& category,
                                                 const std::string& action,
                                                 const std::string& label, int value) {
    bridge().callVoid(kActivity, "sendEvent", category, action, label, value);
}

void CTilvCommonNative::setPlusOneButton() {
    bridge().callVoid(kActivity, "setPlusOneButton");
}

void CTilvCommonNative::deletePlusOneButton() {
    bridge().callVoid(kActivity, "deletePlusOneButton");
}

void CTilvCommonNative::setPlusOneSuccess(int state) {
    bridge().callVoid(kActivity, "setPlusOneSuccess", state);
}

int CTilvCommonNative::getPlusOneSuccess() {
    return bridge().callInt(kActivity, "getPlusOneSuccess", -1);
}

std::string CTilvCommonNative::getVersionNo() {
    return bridge().callString(kActivity, "getVersionNo");
}

void CTilvCommonNative::setLocalizeJapanese(bool japanese) {
    // The flag crosses the bridge as an int, 1 for Japanese.
    bridge().callVoid(kActivity, "setLocalizeJapanese", japanese ? 1 : 0);
}

void CTilvCommonNative::setModalVersionUp() {
    bridge().callVoid(kActivity, "setModalVersionUp");
}
