#pragma once

#include <string>

namespace eng {
class Node;
class Ref;
}  // namespace eng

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

    // Japanese devices only; the icon view is created once, then re-shown. Creating it makes
    // the main layer the observer of the icon spot's failure notification.
    void showIconAd();
    // The main layer's failure handler, handed in by the main layer (which this class cannot
    // include without a circle).
    using IconAdFailHandler = void (*)(eng::Node* mainLayer, eng::Ref* reason);
    void setIconAdFailHandler(IconAdFailHandler handler) { iconAdFailHandler = handler; }
    // The name under which the SDK posts a notification of `type` for `spot`.
    static std::string spotNotificationName(const char* spot, int type);
    // The icon spot's failure notification.
    static std::string iconAdFailNotificationName();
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
    IconAdFailHandler iconAdFailHandler = nullptr;
};
