/*
 * Checks which ad calls reach the host for a given language, launch count and fill answer. The
 * tests set language and play count, drive the CTilvAd singleton, and read the classes, methods
 * and arguments that RecordingHost recorded. Interstitials can go through the host network or the
 * SDK, and the last load decides which one the next show uses. The final test works through the
 * notification center instead and reads what is logged when an icon ad fails.
 */
#include "game/platform/CTilvAd.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/NotificationCenter.h"
#include "game/app/BuildConfig.h"
#include "game/app/CTilvMainScene.h"
#include "game/settings/CTilvFrameString.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/game/fakes/CircleSceneTestBase.h"
#include "tests/game/fakes/RecordingHost.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

using Bridge = CTilvHostBridge;

class CTilvAdTest : public ServicesTestBase {
protected:
    CTilvAd& ad = CTilvAd::GetInstance();

    static std::size_t count(const RecordingHost& host, const std::string& className,
                             const std::string& method) {
        const auto& calls = host.calls();
        return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](auto& c) {
            return c.className == className && c.method == method;
        }));
    }
};

TEST_F(CTilvAdTest, EligibilityByLanguageAndPlayCount) {
    struct Case {
        bool japanese;
        int playCount;
        bool eligible;
        bool interstitial;
    };
    // Japanese is eligible from the first launch and gets interstitials from the second; English
    // gets both from the tenth. The rows sit on both sides of those limits and of 11, where
    // loading changes path.
    const Case cases[] = {
        {true, 1, true, false},   {true, 2, true, true},    {true, 9, true, true},
        {true, 10, true, true},   {true, 11, true, true},   {false, 1, false, false},
        {false, 2, false, false}, {false, 9, false, false}, {false, 10, true, true},
        {false, 11, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.japanese ? "ja" : "en") << " play " << c.playCount);
        setLanguage(c.japanese ? eng::LanguageType::JAPANESE : eng::LanguageType::ENGLISH);
        CTilvSaveData::GetInstance().setPlayCount(c.playCount);
        // The singleton outlives a row, and a banner still marked as shown would make show(false)
        // ask nothing.
        ad.resetForTests();
        RecordingHost host;

        ad.show(false);
        EXPECT_EQ(count(host, Bridge::kAdNativeClass, "showAdView"), c.eligible ? 1u : 0u);
        EXPECT_EQ(ad.isBannerShown(), c.eligible);
        ad.showMiddleBanner();
        EXPECT_EQ(count(host, Bridge::kAdNativeClass, "showMiddleBanner"), c.eligible ? 1u : 0u);
        ad.hideMiddleBanner();
        EXPECT_EQ(count(host, Bridge::kAdNativeClass, "hideMiddleBanner"), 1u);

        // This comes before the row's first load, so even at 11 launches the show goes to the SDK;
        // after a filled load it would go to the host network.
        ad.showInterstitialAd();
        EXPECT_EQ(count(host, Bridge::kAdSdkClass, "show"), c.interstitial ? 1u : 0u);
        ad.loadInterstitialAd();
        // From launch 11 on the host network is asked first, and it is filled here.
        EXPECT_EQ(count(host, Bridge::kAdNativeClass, "IsInterstitialAdNoFill"),
                  c.eligible && c.playCount >= 11 ? 1u : 0u);
        EXPECT_EQ(count(host, Bridge::kAdNativeClass, "loadInterstitialAd"),
                  c.eligible && c.playCount >= 11 ? 1u : 0u);
        EXPECT_EQ(count(host, Bridge::kAdSdkClass, "registerSpotFullScreen"),
                  c.eligible && c.playCount < 11 ? 1u : 0u);

        ad.showIconAd();
        // Icon ads go by language here: English at 10 launches is eligible for banners and still
        // gets none.
        EXPECT_EQ(count(host, Bridge::kAdSdkClass, "registerSpotInline"), c.japanese ? 1u : 0u);

        // Wall ads use registerSpotFullScreen and show as well, so the earlier calls are dropped
        // before the exact list is compared. No row is refused a wall ad.
        host.clearCalls();
        ad.loadWallAd();
        ad.showWallAd();
        EXPECT_EQ(host.methodNames(), (std::vector<std::string>{"registerSpotFullScreen", "show"}));
        EXPECT_EQ(host.calls()[0].args, (Bridge::Args{std::string(BuildConfig::kAdPublisherId),
                                                      std::string(BuildConfig::kAdMediaId),
                                                      std::string(BuildConfig::kAdSpotWall)}));
    }
}

TEST_F(CTilvAdTest, BannerAsksOnceUnlessForced) {
    setLanguage(eng::LanguageType::JAPANESE);
    RecordingHost host;
    ad.show(false);
    ad.show(false);
    EXPECT_EQ(count(host, Bridge::kAdNativeClass, "showAdView"), 1u);
    // Forcing asks again although the banner is up. The hide below then lets a plain show through
    // once more, so the count goes 1, 2, 3.
    ad.show(true);
    EXPECT_EQ(count(host, Bridge::kAdNativeClass, "showAdView"), 2u);
    ad.hide();
    ad.hide();
    EXPECT_EQ(count(host, Bridge::kAdNativeClass, "hideAdView"), 1u);
    ad.show(false);
    EXPECT_EQ(count(host, Bridge::kAdNativeClass, "showAdView"), 3u);
}

TEST_F(CTilvAdTest, IconAdIsCreatedOnceThenShownAgain) {
    setLanguage(eng::LanguageType::JAPANESE);
    RecordingHost host;
    ad.hideIconAd();  // nothing to hide yet
    EXPECT_TRUE(host.calls().empty());
    ad.showIconAd();
    ad.showIconAd();
    ad.hideIconAd();
    // The second show finds the spot already registered and only makes its view visible, which is
    // the third call; the fourth is the hide.
    EXPECT_EQ(host.methodNames(), (std::vector<std::string>{"registerSpotInline", "show",
                                                            "setVisibility", "setVisibility"}));
    EXPECT_EQ(host.calls()[1].args, (Bridge::Args{std::string(BuildConfig::kAdSpotIcon), 0, 1, 2}));
    EXPECT_EQ(ad.getIconAdViewId(), 7);
    EXPECT_EQ(host.calls()[2].args, (Bridge::Args{7, true}));
    EXPECT_EQ(host.calls()[3].args, (Bridge::Args{7, false}));
}

TEST_F(CTilvAdTest, NoFillSwitchesInterstitialsToTheSdkUntilFilledAgain) {
    setLanguage(eng::LanguageType::ENGLISH);
    auto& data = CTilvSaveData::GetInstance();
    data.setPlayCount(11);
    RecordingHost host;
    // An answer of 1 means the host network has no ad to show, 0 that it has one.
    host.add(Bridge::kAdNativeClass, "IsInterstitialAdNoFill", "()I", 1);
    ad.loadInterstitialAd();
    EXPECT_FALSE(ad.isUseHostInterstitial());
    EXPECT_EQ(host.methodNames(),
              (std::vector<std::string>{"IsInterstitialAdNoFill", "registerSpotFullScreen"}));
    EXPECT_EQ(std::get<std::string>(host.calls()[1].args[2]), BuildConfig::kAdSpotFullScreen);
    ad.showInterstitialAd();
    EXPECT_EQ(host.calls().back().method, "show");

    host.clearCalls();
    host.add(Bridge::kAdNativeClass, "IsInterstitialAdNoFill", "()I", 0);
    ad.loadInterstitialAd();
    EXPECT_TRUE(ad.isUseHostInterstitial());
    ad.showInterstitialAd();
    EXPECT_EQ(host.methodNames(),
              (std::vector<std::string>{"IsInterstitialAdNoFill", "loadInterstitialAd",
                                        "showInterstitialAd"}));

    // At ten launches or fewer the last choice stands without asking.
    host.clearCalls();
    data.setPlayCount(10);
    ad.loadInterstitialAd();
    // The 0 answered at 11 launches left the host network chosen, so it is loaded here. In the
    // table test a load at 10 launches goes to the SDK, as no filled answer came before it.
    EXPECT_EQ(host.methodNames(), (std::vector<std::string>{"loadInterstitialAd"}));
}

}  // namespace

namespace {

class IconAdFailTest : public CircleSceneTestBase {};

TEST_F(IconAdFailTest, TheFirstIconAdMakesTheMainLayerHearTheSpotsFailure) {
    eng::setCurrentLanguageOverride(eng::LanguageType::JAPANESE);
    eng::setLogVerbose(true);  // the failure line is a debug line
    RecordingHost host;
    scene->addChild(CTilvMainScene::create(), 0, CTilvMainScene::kTag);
    const std::string name = CTilvAd::iconAdFailNotificationName();
    // Capture starts and ends around a single post, so each result holds only what that post
    // logged.
    const auto post = [&name] {
        testing::internal::CaptureStderr();
        eng::NotificationCenter::getInstance().postNotification(
            name, CTilvFrameString::create("no fill"));
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(post(), "") << "nobody listens before the icon view exists";

    CTilvAd::GetInstance().showIconAd();
    // A second show must not add a second listener, or the failure line would appear twice.
    CTilvAd::GetInstance().showIconAd();
    const std::string logged = post();
    EXPECT_EQ(logged, "広告取得に失敗しました。 [失敗理由] no fill\n") << "logged once";

    scene->removeChildByTag(CTilvMainScene::kTag);
    frames(1);  // the autorelease pool lets it go
    EXPECT_EQ(post(), "") << "a main layer that is gone hears nothing";
}

}  // namespace
