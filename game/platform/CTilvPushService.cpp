/*
 * Passes push registration and device tags on to the host's push SDK class through the bridge.
 * Nothing is kept here and the results of the calls are ignored, so on a host that has not
 * registered these methods each call does nothing.
 */
#include "game/platform/CTilvPushService.h"

#include "engine/core/Log.h"
#include "game/app/BuildConfig.h"
#include "game/platform/CTilvHostBridge.h"
#include "game/settings/CTilvLocalize.h"

namespace {
constexpr const char* kPush = CTilvHostBridge::kPushSdkClass;
CTilvHostBridge& bridge() {
    return CTilvHostBridge::GetInstance();
}
}  // namespace

void CTilvPushService::registerAtLaunch() {
    registerAtLaunch(BuildConfig::kPushAppId, BuildConfig::kPushCredential,
                     BuildConfig::kPushSenderId);
}

void CTilvPushService::registerAtLaunch(int applicationId, const std::string& credential,
                                        const std::string& senderId) {
    // Without a credential none of the steps below runs, not even the tags.
    if (credential.empty()) {
        eng::logDebug("push service: no credential configured, registration skipped");
        return;
    }
    // The SDK is initialised before the device is registered, and the tags follow.
    initialize(applicationId, credential, kEnvironment, false);
    registerDevice(senderId);
    sendDeviceTags();
    setTag("language", CTilvLocalize::getLanguageTypeString());
}

void CTilvPushService::initialize(int applicationId, const std::string& credential, int environment,
                                  bool debug) {
    // The argument types form the lookup key, here "(ILjava/lang/String;IZ)V". Changing a
    // parameter type changes the key, and a host method registered under the old one is no longer
    // found.
    bridge().callVoid(kPush, "initialize", applicationId, credential, environment, debug);
}

void CTilvPushService::registerDevice(const std::string& senderId) {
    bridge().callVoid(kPush, "register", senderId);
}

void CTilvPushService::sendDeviceTags() {
    bridge().callVoid(kPush, "sendDeviceTags");
}

void CTilvPushService::setTag(const std::string& name, const std::string& value) {
    bridge().callVoid(kPush, "setTag", name, value);
}
