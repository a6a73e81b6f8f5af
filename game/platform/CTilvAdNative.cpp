/*
 * Forwards advertisement requests to the host's ad class by method name through the bridge,
 * keeping no state of its own.
 */
#include "game/platform/CTilvAdNative.h"

#include "game/platform/CTilvHostBridge.h"

namespace {
void callAd(const char* method) {
    CTilvHostBridge::GetInstance().callVoid(CTilvHostBridge::kAdNativeClass, method);
}
}  // namespace

void CTilvAdNative::showAdView() {
    callAd("showAdView");
}
void CTilvAdNative::hideAdView() {
    callAd("hideAdView");
}
void CTilvAdNative::loadInterstitialAd() {
    callAd("loadInterstitialAd");
}
void CTilvAdNative::showInterstitialAd() {
    callAd("showInterstitialAd");
}
void CTilvAdNative::showMiddleBanner() {
    callAd("showMiddleBanner");
}
void CTilvAdNative::hideMiddleBanner() {
    callAd("hideMiddleBanner");
}
void CTilvAdNative::showWallAd() {
    callAd("showWallAd");
}

// The last argument is the fallback: a host that cannot answer yields 0, which
// CTilvAd::loadInterstitialAd reads as the host network having something to show.
int CTilvAdNative::IsInterstitialAdNoFill() {
    return CTilvHostBridge::GetInstance().callInt(CTilvHostBridge::kAdNativeClass,
                                                  "IsInterstitialAdNoFill", 0);
}

void CTilvAdNative::create() {}
void CTilvAdNative::destroy() {}
void CTilvAdNative::loadFinishInterstitialAd() {}
