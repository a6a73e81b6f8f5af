/*
 * Gates advertisement requests by device language and launch count, then sends them either to
 * CTilvAdNative or straight to the SDK class through the host bridge. The banner and interstitial
 * calls pass through isEligible, while the icon view asks for a Japanese device alone.
 * loadInterstitialAd picks the network and showInterstitialAd reads that choice, so a load has to
 * come before its show. The singleton also remembers whether the banner is up and which icon view
 * the SDK made, so repeated calls can reuse them.
 */
#include "game/platform/CTilvAd.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/NotificationCenter.h"
#include "game/app/BuildConfig.h"
#include "game/app/CTilvGameTypes.h"
#include "game/platform/CTilvAdNative.h"
#include "game/platform/CTilvHostBridge.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"

namespace {

// Non-Japanese devices see advertisements from this launch on.
constexpr int kEligiblePlayCount = 10;
// From this launch on a no-fill answer of the host network switches to the SDK.
constexpr int kNoFillCheckPlayCount = 11;
// No interstitial before this launch.
constexpr int kInterstitialPlayCount = 2;

// How the SDK places the icon view.
constexpr int kIconAdType = 0;
constexpr int kIconAdHorizontalAlign = 1;
constexpr int kIconAdVerticalAlign = 2;
// The SDK's notification type of a spot that failed to load.
constexpr int kSpotFailNotification = 1;

constexpr const char* kSdk = CTilvHostBridge::kAdSdkClass;
CTilvHostBridge& bridge() {
    return CTilvHostBridge::GetInstance();
}
int playCount() {
    return CTilvSaveData::GetInstance().getPlayCount();
}

}  // namespace

CTilvAd& CTilvAd::GetInstance() {
    static CTilvAd ad;
    return ad;
}

CTilvAd::~CTilvAd() = default;

// Japanese devices pass from the first launch; others fail at launch 9 and pass at 10.
bool CTilvAd::isEligible() {
    return CTilvLocalize::isJapanese() || playCount() >= kEligiblePlayCount;
}

void CTilvAd::registerFullScreenSpot() {
    bridge().callVoid(kSdk, "registerSpotFullScreen", BuildConfig::kAdPublisherId,
                      BuildConfig::kAdMediaId, BuildConfig::kAdSpotFullScreen);
}

// `force` skips only the already-shown test, for instance to send showAdView again while the
// banner is up; eligibility still decides.
void CTilvAd::show(bool force) {
    if (!force && bannerShown) {
        return;
    }
    if (isEligible()) {
        bannerShown = true;
        CTilvAdNative::showAdView();
    }
}

void CTilvAd::hide() {
    if (bannerShown) {
        bannerShown = false;
        CTilvAdNative::hideAdView();
    }
}

void CTilvAd::showMiddleBanner() {
    if (isEligible()) {
        CTilvAdNative::showMiddleBanner();
    }
}

void CTilvAd::hideMiddleBanner() {
    CTilvAdNative::hideMiddleBanner();
}

void CTilvAd::loadInterstitialAd() {
    if (!isEligible()) {
        return;
    }
    // Below launch 11 the flag keeps its value, false from the start, so launch 10 registers the
    // SDK spot. From launch 11 an answer of 0 selects the host, which is also the answer when the
    // host cannot say.
    if (playCount() >= kNoFillCheckPlayCount) {
        useHostInterstitial = CTilvAdNative::IsInterstitialAdNoFill() == 0;
    }
    if (useHostInterstitial) {
        CTilvAdNative::loadInterstitialAd();
    } else {
        registerFullScreenSpot();
    }
}

void CTilvAd::showInterstitialAd() {
    if (!isEligible() || playCount() < kInterstitialPlayCount) {
        return;
    }
    if (useHostInterstitial) {
        CTilvAdNative::showInterstitialAd();
    } else {
        bridge().callVoid(kSdk, "show", BuildConfig::kAdSpotFullScreen);
    }
}

void CTilvAd::showIconAd() {
    if (!CTilvLocalize::isJapanese()) {
        return;
    }
    if (iconAdViewId != 0) {
        bridge().callVoid(kSdk, "setVisibility", iconAdViewId, true);
        return;
    }
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* mainLayer =
        scene != nullptr ? scene->getChildByTag(CTilvGameTypes::kTagMainLayer) : nullptr;
    if (mainLayer != nullptr && iconAdFailHandler != nullptr) {
        // The handler is copied, so a later setIconAdFailHandler does not change this observer.
        // The observer is added before the spot is registered and shown, so a failure posted
        // during those calls already has a receiver.
        const IconAdFailHandler handler = iconAdFailHandler;
        eng::NotificationCenter::getInstance().addObserver(
            mainLayer, iconAdFailNotificationName(),
            [mainLayer, handler](eng::Ref* reason) { handler(mainLayer, reason); });
    }
    bridge().callVoid(kSdk, "registerSpotInline", BuildConfig::kAdPublisherId,
                      BuildConfig::kAdMediaId, BuildConfig::kAdSpotIcon);
    iconAdViewId = bridge().callInt(kSdk, "show", 0, BuildConfig::kAdSpotIcon, kIconAdType,
                                    kIconAdHorizontalAlign, kIconAdVerticalAlign);
}

// Spot "x" with type 1 gives "adSpot.x.1"; an observer hears the SDK only if this matches the
// posted name exactly.
std::string CTilvAd::spotNotificationName(const char* spot, int type) {
    return std::string("adSpot.") + spot + "." + std::to_string(type);
}

std::string CTilvAd::iconAdFailNotificationName() {
    return spotNotificationName(BuildConfig::kAdSpotIcon, kSpotFailNotification);
}

void CTilvAd::hideIconAd() {
    if (iconAdViewId != 0) {
        bridge().callVoid(kSdk, "setVisibility", iconAdViewId, false);
    }
}

void CTilvAd::loadWallAd() {
    bridge().callVoid(kSdk, "registerSpotFullScreen", BuildConfig::kAdPublisherId,
                      BuildConfig::kAdMediaId, BuildConfig::kAdSpotWall);
}

void CTilvAd::showWallAd() {
    bridge().callVoid(kSdk, "show", BuildConfig::kAdSpotWall);
}

// Resets only these fields; no host call is made, so a view already on screen stays.
void CTilvAd::resetForTests() {
    bannerShown = false;
    useHostBanner = true;
    useHostInterstitial = false;
    iconAdViewId = 0;
    iconAdFailHandler = nullptr;
}
