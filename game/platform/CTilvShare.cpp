/*
 * Composes the share text and hands it to the host. The two rotation indices live for the whole
 * run and are not saved, so a restart draws a new first slogan but begins again at the first link.
 */
#include "game/platform/CTilvShare.h"

#include <cstdio>

#include "engine/core/Rand48.h"
#include "game/app/BuildConfig.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvLocalize.h"

namespace {

constexpr int kSloganCount = 6;
constexpr const char* kPromotionalLinks[] = {
    BuildConfig::kPromoUrlShortVideo,
    BuildConfig::kPromoUrlVideo,
    BuildConfig::kPromoUrlReview,
};
constexpr int kPromotionalLinkCount =
    static_cast<int>(sizeof(kPromotionalLinks) / sizeof(kPromotionalLinks[0]));
// Share state meaning "pending": written before each share.
constexpr int kSharePending = 0;

bool drawn = false;
int shareMessageIndex = 0;
int shareLinkIndex = 0;

}  // namespace

void CTilvShare::post(const std::string& text) {
    if (!drawn) {
        // Only the first post draws; later ones step on from there. A draw of 4 gives the keys
        // share_message04, 05, then 00.
        shareMessageIndex = static_cast<int>(eng::Rand48::shared().next() % kSloganCount);
        drawn = true;
    }
    char key[32];
    std::snprintf(key, sizeof(key), "share_message%02d", shareMessageIndex);
    // Copied at once, because getString may return the local key buffer itself or a text that dies
    // with the frame.
    const std::string slogan = CTilvLocalize::getString(key, key);
    shareMessageIndex = (shareMessageIndex + 1) % kSloganCount;

    // Must come before postShare: a host that answers at once would otherwise have its outcome
    // overwritten by "pending".
    CTilvCommonNative::setShareSuccess(kSharePending);

    std::string message = slogan + "\n";
    message += text + "\n";
    message += std::string("android:") + BuildConfig::kStoreUrlAndroid + "\n";
    message += std::string("iOS:") + BuildConfig::kStoreUrlIos + "\n";
    message += std::string(kPromotionalLinks[shareLinkIndex]) + "\n";
    shareLinkIndex = (shareLinkIndex + 1) % kPromotionalLinkCount;

    CTilvCommonNative::postShare(message);
}

void CTilvShare::resetForTests() {
    drawn = false;
    shareMessageIndex = 0;
    shareLinkIndex = 0;
}
