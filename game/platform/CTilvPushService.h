#pragma once

#include <string>

// The push-notification service, an outside SDK reached through the host
// bridge: registration of the device at launch and the device's tags.
class CTilvPushService {
public:
    CTilvPushService() = delete;

    // The environment code the game registers under.
    static constexpr int kEnvironment = 2;

    // Registers with the build's identifiers: initialise, register the device
    // under the sender number, send the device tags, tag the language. Skipped
    // (with one log line) when the build has no credential.
    static void registerAtLaunch();
    static void registerAtLaunch(int applicationId, const std::string& credential,
                                 const std::string& senderId);

    static void initialize(int applicationId, const std::string& credential, int environment,
                           bool debug);
    static void registerDevice(const std::string& senderId);
    static void sendDeviceTags();
    static void setTag(const std::string& name, const std::string& value);
};
