#pragma once

#include <string>

// The phone services of the host activity: web pages, local notifications,
// sharing, analytics, the "+1" button, the app version, the interface language
// and the version-up dialog. Each operation is one host call; a missing host
// method makes it a no-op and getters answer their fallbacks.
class CTilvCommonNative {
public:
    CTilvCommonNative() = delete;

    static void openUrl(const std::string& address);

    // Schedules `text` after `delaySeconds` under the next notification number.
    static void setLocalNotifications(const std::string& text, int delaySeconds);
    // Cancels numbers 0 to 4 (the game's batch) and restarts numbering at 0.
    static void clearLocalNotifications();
    // The number the next scheduled notification gets.
    static int getNotificationNumber();

    // Nothing behind these on this platform.
    static void clearBadge();
    static void loginGameCenter();
    static void openAchievement();
    static void postAchievement(int index, int percent);
    static void initGoogleAnalytics();

    static void postShare(const std::string& text);
    static void setShareSuccess(int state);
    // 1 completed, 0 pending, -1 failed (also when the host cannot say).
    static int getShareSuccess();

    static void sendScreenGoogleAnalytics(const std::string& screen);
    static void sendEventGoogleAnalytics(const std::string& category, const std::string& action,
                                         const std::string& label, int value);

    static void setPlusOneButton();
    static void deletePlusOneButton();
    static void setPlusOneSuccess(int state);
    // 1 once the "+1" was given; -1 when the host cannot say.
    static int getPlusOneSuccess();

    // The app's version string; empty when the host cannot say.
    static std::string getVersionNo();
    static void setLocalizeJapanese(bool japanese);
    static void setModalVersionUp();
};
