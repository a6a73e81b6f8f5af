#pragma once

// Decides whether an advertisement may appear and routes each request to the
// host's ad views or to the ad network SDK. On Japanese devices every
// advertisement may appear; on others only from the tenth launch on.
class CTilvAd {
public:
    static CTilvAd& GetInstance();
    virtual ~CTilvAd();

    // The banner. Without `force`, nothing happens while it is already shown.
    void show(bool force);
    void hide();
    void showMiddleBanner();
    void hideMiddleBanner();

    void loadInterstitialAd();
    void showInterstitialAd();

    // Japanese devices only; the icon view is created once, then re-shown.
    void showIconAd();
    void hideIconAd();

    void loadWallAd();
    void showWallAd();

    bool isBannerShown() const { return bannerShown; }
    bool isUseHostBanner() const { return useHostBanner; }
    bool isUseHostInterstitial() const { return useHostInterstitial; }
    int getIconAdViewId() const { return iconAdViewId; }

    // Back to the state of a fresh start.
    void resetForTests();

private:
    CTilvAd() = default;

    static bool isEligible();
    static void registerFullScreenSpot();

    bool bannerShown = false;
    // The host's ad view shows the banner; nothing in the game clears this.
    bool useHostBanner = true;
    // The interstitial comes from the host's network (true) or the SDK (false).
    bool useHostInterstitial = false;
    // The SDK's view number of the icon advertisement; 0 until it is created.
    int iconAdViewId = 0;
};
