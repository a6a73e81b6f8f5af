#pragma once

// The library side of the host's advertisement views: one host call each.
class CTilvAdNative {
public:
    CTilvAdNative() = delete;

    static void showAdView();
    static void hideAdView();
    static void loadInterstitialAd();
    static void showInterstitialAd();
    static void showMiddleBanner();
    static void hideMiddleBanner();
    static void showWallAd();
    // Nonzero when the host's interstitial network has nothing to show; 0 when
    // the host cannot say.
    static int IsInterstitialAdNoFill();

    // The host creates and tears down its views itself.
    static void create();
    static void destroy();
    static void loadFinishInterstitialAd();
};
