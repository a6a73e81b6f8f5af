/*
 * Checks the bridge that carries calls from the game to its host platform, and the fronts built on
 * it for ads, sharing, notifications, ranking and push. A call is matched by class, method name
 * and a JNI-style signature derived from its C++ argument and return types; without a match the
 * caller gets its fallback. The first tests register handlers on the bridge directly, while the
 * later ones go through the fronts and read what a recording host received. Since the bridge is
 * one shared instance, a handler's captures must outlive its registration.
 */
#include "game/platform/CTilvHostBridge.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvAdNative.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/platform/CTilvPushService.h"
#include "game/platform/CTilvShare.h"
#include "game/platform/LobiInterface.h"
#include "tests/game/fakes/RecordingHost.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

using Bridge = CTilvHostBridge;

class CTilvHostBridgeTest : public ServicesTestBase {};

// The first template argument is the return type and the rest are parameters in order, so <void,
// std::string, int, int> gives two I's after the string and a V at the end.
TEST_F(CTilvHostBridgeTest, SignaturesFollowTheArgumentTypes) {
    EXPECT_EQ((Bridge::signatureOf<void>()), "()V");
    EXPECT_EQ((Bridge::signatureOf<void, std::string, int, int>()), "(Ljava/lang/String;II)V");
    EXPECT_EQ((Bridge::signatureOf<int>()), "()I");
    EXPECT_EQ((Bridge::signatureOf<std::string>()), "()Ljava/lang/String;");
    EXPECT_EQ((Bridge::signatureOf<void, int, bool>()), "(IZ)V");
}

TEST_F(CTilvHostBridgeTest, LookupNeedsClassNameAndSignature) {
    auto& bridge = Bridge::GetInstance();
    int calls = 0;
    // The handler captures the local counter by reference, which makes the final count prove that
    // none of the mismatched calls below reached it.
    ASSERT_TRUE(bridge.registerMethod("Host", "twice", "(I)I", [&](const Bridge::Args& args) {
        ++calls;
        return Bridge::Value(std::get<int>(args[0]) * 2);
    }));
    // The third argument is the fallback and 21 is the first real one. The handler doubles it to
    // 42, which cannot be confused with the -1 of a failed lookup.
    EXPECT_EQ(bridge.callInt("Host", "twice", -1, 21), 42);
    EXPECT_EQ(bridge.callInt("Other", "twice", -1, 21), -1);
    // A string argument derives (Ljava/lang/String;)I, which is not registered, so the text is not
    // converted to a number.
    EXPECT_EQ(bridge.callInt("Host", "twice", -1, std::string("21")), -1);
    // Return types count too: callVoid looks for (I)V and reports the miss by returning false.
    EXPECT_FALSE(bridge.callVoid("Host", "twice", 21));
    EXPECT_EQ(calls, 1);

    // A host answering the wrong type gives the fallback.
    bridge.registerMethod("Host", "name", "()Ljava/lang/String;",
                          [](const Bridge::Args&) { return Bridge::Value(5); });
    EXPECT_EQ(bridge.callString("Host", "name"), "");

    bridge.unregisterMethod("Host", "twice", "(I)I");
    EXPECT_EQ(bridge.callInt("Host", "twice", -1, 21), -1);
}

TEST_F(CTilvHostBridgeTest, MalformedSignaturesAreRefused) {
    auto& bridge = Bridge::GetInstance();
    // Muting returns the former state, which is put back after the refusals so that later tests
    // keep their log setting.
    const bool wasMuted = eng::setLogMuted(true);
    // The list covers missing parts, text after the return type, a class name without its closing
    // semicolon, void as a parameter and an unknown return letter. J is a valid JNI type, but the
    // bridge does not take it.
    for (const char* bad :
         {"", "()", "(I", "I)V", "(J)V", "(I)VV", "(Ljava/lang/String)V", "(V)V", "()X"}) {
        EXPECT_FALSE(bridge.registerMethod("Host", "m", bad, [](const Bridge::Args&) {
            return Bridge::Value();
        })) << bad;
    }
    // The signature is good here, so the refusal can come only from the empty handler.
    EXPECT_FALSE(bridge.registerMethod("Host", "m", "()V", nullptr));
    eng::setLogMuted(wasMuted);
    EXPECT_TRUE(bridge.registerMethod("Host", "m", "(ZLjava/lang/String;I)Z",
                                      [](const Bridge::Args&) { return Bridge::Value(true); }));
    EXPECT_TRUE(bridge.callBool("Host", "m", false, true, std::string("x"), 1));
}

TEST_F(CTilvHostBridgeTest, MethodMayUnregisterItselfWhileRunning) {
    auto& bridge = Bridge::GetInstance();
    std::string seen;
    bridge.registerMethod("Host", "once", "(Ljava/lang/String;)V", [&](const Bridge::Args& args) {
        // This removes the handler's own entry while it runs. The bridge has to keep the function
        // and its arguments alive until the call returns, or the next line would use freed
        // captures.
        bridge.unregisterAll();
        seen = std::get<std::string>(args[0]);  // the closure must still be alive here
        return Bridge::Value();
    });
    EXPECT_TRUE(bridge.callVoid("Host", "once", "hello"));
    EXPECT_EQ(seen, "hello");
    EXPECT_FALSE(bridge.callVoid("Host", "once", "again"));
}

// With no host at all, every front is a quiet no-op and getters answer fallbacks.
TEST_F(CTilvHostBridgeTest, NoHostMeansFallbacks) {
    // The getters' fallbacks differ: -1 for a result or rank, an empty string for the version and
    // 0 for the no-fill query.
    EXPECT_EQ(CTilvCommonNative::getShareSuccess(), -1);
    EXPECT_EQ(CTilvCommonNative::getPlusOneSuccess(), -1);
    EXPECT_EQ(CTilvCommonNative::getVersionNo(), "");
    EXPECT_EQ(LobiInterface::getRank(), -1);
    EXPECT_EQ(CTilvAdNative::IsInterstitialAdNoFill(), 0);

    // Most calls from here on have no result to compare. The test passes if they return normally
    // with nobody listening.
    CTilvCommonNative::openUrl("https://kobeta.example/");
    CTilvCommonNative::setLocalNotifications("x", 10);
    EXPECT_EQ(CTilvCommonNative::getNotificationNumber(), 0);  // nothing was scheduled
    CTilvCommonNative::clearLocalNotifications();
    CTilvCommonNative::postShare("x");
    CTilvCommonNative::sendScreenGoogleAnalytics("Top");
    CTilvCommonNative::sendEventGoogleAnalytics("a", "b", "c", 1);
    CTilvCommonNative::setPlusOneButton();
    CTilvCommonNative::setLocalizeJapanese(true);
    CTilvCommonNative::setModalVersionUp();
    LobiInterface::sendRanking(100);
    LobiInterface::checkRank();
    LobiInterface::presentRanking();
    CTilvShare::post("score");
    CTilvPushService::registerAtLaunch(1, "secret", "123456789012");
    setLanguage(eng::LanguageType::JAPANESE);
    auto& ad = CTilvAd::GetInstance();
    ad.show(true);
    ad.loadInterstitialAd();
    ad.showInterstitialAd();
    ad.showIconAd();
    EXPECT_EQ(ad.getIconAdViewId(), 0);  // not created, so the next call tries again
    ad.loadWallAd();
    ad.showWallAd();
}

TEST_F(CTilvHostBridgeTest, FrontsPassTheirArguments) {
    RecordingHost host;
    CTilvCommonNative::openUrl("https://kobeta.example/");
    CTilvCommonNative::sendEventGoogleAnalytics("menu", "tap", "share", 3);
    CTilvCommonNative::setLocalizeJapanese(true);
    CTilvCommonNative::setLocalizeJapanese(false);
    LobiInterface::sendRanking(12345);
    // The fake gets its answer for getRank before the front asks for it; otherwise the lookup
    // would end in the fallback of -1.
    host.add(Bridge::kActivityClass, "getRank", "()I", 17);
    EXPECT_EQ(LobiInterface::getRank(), 17);
    EXPECT_EQ(CTilvCommonNative::getVersionNo(), "1.0.0");

    const auto& calls = host.calls();
    // Getters are recorded as well: one URL, one event, two language switches, one ranking, then
    // getRank and the version query make seven.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].args, (Bridge::Args{std::string("https://kobeta.example/")}));
    EXPECT_EQ(calls[1].args,
              (Bridge::Args{std::string("menu"), std::string("tap"), std::string("share"), 3}));
    // The flag crosses the bridge as an int, 1 or 0. Comparing variants also compares the held
    // type, so a bool true would not equal this 1.
    EXPECT_EQ(calls[2].args, (Bridge::Args{1}));
    EXPECT_EQ(calls[3].args, (Bridge::Args{0}));
    EXPECT_EQ(calls[4].args, (Bridge::Args{12345}));
    EXPECT_EQ(calls[5].method, "getRank");
}

TEST_F(CTilvHostBridgeTest, NotificationNumbering) {
    RecordingHost host;
    for (int i = 0; i < 6; ++i) {
        CTilvCommonNative::setLocalNotifications("reminder", 60);
    }
    const auto shown = host.callsTo("showLocalNotification");
    ASSERT_EQ(shown.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // The last argument is the notification's number, counted from 0 in the order of
        // scheduling.
        EXPECT_EQ(shown[i].args, (Bridge::Args{std::string("reminder"), 60, i}));
    }
    // Clearing the records, not the registered methods, keeps the six earlier calls out of the
    // checks that follow.
    host.clearCalls();
    CTilvCommonNative::clearLocalNotifications();
    const auto cancelled = host.callsTo("cancelLocalNotification");
    ASSERT_EQ(cancelled.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cancelled[i].args, (Bridge::Args{i}));
    }
    EXPECT_EQ(CTilvCommonNative::getNotificationNumber(), 0);
    CTilvCommonNative::setLocalNotifications("again", 1);
    // Numbering starts again at 0 after the clear. Index 0 is the new call because the older
    // records are gone.
    EXPECT_EQ(std::get<int>(host.callsTo("showLocalNotification")[0].args[2]), 0);
}

TEST_F(CTilvHostBridgeTest, PushRegistrationOrderAndSkipWithoutCredential) {
    // The language is set before registration because its name is sent as the value of the
    // language tag.
    setLanguage(eng::LanguageType::KOREAN);
    RecordingHost host;
    CTilvPushService::registerAtLaunch(4242, "c0ffee", "123456789012");
    // The whole sequence is compared, so an extra, missing or swapped call fails. Tags are sent
    // after the device has been registered.
    const std::vector<std::string> order = {"initialize", "register", "sendDeviceTags", "setTag"};
    EXPECT_EQ(host.methodNames(), order);
    EXPECT_EQ(host.calls()[0].args,
              (Bridge::Args{4242, std::string("c0ffee"), CTilvPushService::kEnvironment, false}));
    EXPECT_EQ(host.calls()[1].args, (Bridge::Args{std::string("123456789012")}));
    EXPECT_EQ(host.calls()[3].args, (Bridge::Args{std::string("language"), std::string("KOREAN")}));

    host.clearCalls();
    const bool wasMuted = eng::setLogMuted(true);
    CTilvPushService::registerAtLaunch(4242, "", "123456789012");
    eng::setLogMuted(wasMuted);
    // Not even initialize may be recorded, so the credential has to be checked before the first
    // host call.
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
