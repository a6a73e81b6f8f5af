/*
 * Asks the player to rate the game and, on yes, records the review and opens the store page.
 * create picks the text, shows the dialog and puts the stars on it; hit sorts the answer and then
 * closes the dialog. When music was locked behind the review, selectMenuReview also closes the
 * current menu and builds the music menu anew. The saved lock type thus decides both the wording
 * and the path after yes.
 */
#include "game/menus/CTilvModalShareReviewLock.h"

#include "game/app/BuildConfig.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvStar.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuLinks.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"

namespace {
constexpr const char* kScreenName = "ModalShareReviewLock";
constexpr const char* kStorePage = BuildConfig::kStoreUrlAndroid;
constexpr const char* kMusicLockTextKey = "common_modal_message07";
constexpr const char* kTextKey = "common_modal_message10";
constexpr int kPanelTag = 402;
// Five of five lit: the rating the dialog asks for.
constexpr int kStars = 5;
}  // namespace

CTilvModalShareReviewLock* CTilvModalShareReviewLock::create(bool review) {
    const CTilvLayout& l = *CTilvLayout::getInstance();
    const CTilvDefine& d = *CTilvDefine::getInstance();
    auto* modal = new CTilvModalShareReviewLock();
    modal->initParam(kTag);
    modal->autorelease();
    CTilvCommonNative::sendScreenGoogleAnalytics(kScreenName);
    modal->review = review;
    // The saved lock type alone picks the text: the music message when music waits for a review,
    // the general one otherwise.
    const char* key =
        CTilvSaveData::GetInstance().getReviewTypeBgmLock() ? kMusicLockTextKey : kTextKey;
    modal->entryMenuText(CTilvLocalize::getString(key, key), l.m_reviewTextY, l.m_reviewTextHeight,
                         d.m_menuTextFontSize);
    modal->addMenuItem(at(l.m_modalItemLeftX, l.m_reviewItemY), kIndexYes,
                       "icon_circle-outline.png", nullptr);
    modal->addMenuItem(at(l.m_modalItemRightX, l.m_reviewItemY), kIndexNo, "icon_multiply-2.png",
                       nullptr);
    modal->panelTag = kPanelTag;
    const eng::Vec2 window = at(1.0f, 1.0f);
    modal->addPanel(modal->panelTag, at(0.5f, 0.5f), eng::Size(window.x, window.y));
    CTilvMenuFlow::showModal(modal);
    CTilvStar::GetInstance().startViewManual(kStars, kStars, d.m_reviewStarDelay, false,
                                             l.m_reviewStarRowY, modal);
    return modal;
}

// Only the two answers close the dialog. An index that is neither returns before the sound and
// close, so the dialog stays open.
void CTilvModalShareReviewLock::hit(const eng::Vec2& /*position*/, int index,
                                    CTilvCircle* /*circle*/) {
    if (index == kIndexNo) {
        // Asked again after the usual number of tries.
        CTilvGameManager::GetInstance().resetReviewCheckCount();
    } else if (index == kIndexYes) {
        selectMenuReview();
    } else {
        return;
    }
    CTilvSound::GetInstance().playSeOk();
    close();
}

void CTilvModalShareReviewLock::selectMenuReview() {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    // Read once, before setReviewEnable, so that closing the old menu and building the new one
    // follow the same answer whatever the save holds afterwards. The review is recorded before the
    // music menu is built, since that menu is to show its tracks open.
    const bool musicLocked = save.getReviewTypeBgmLock();
    if (musicLocked) {
        closeSoundMenu();
    }
    save.setReviewEnable(true);
    CTilvCommonNative::openUrl(kStorePage);
    if (musicLocked) {
        // Built again, now with every track open.
        CTilvMenuFlow::passControl(CTilvGameManager::GetInstance().m_currentMenu.get(),
                                   CTilvMenuLinks::soundMenu());
    }
}

// Closes whatever menu is current without testing its kind, so it belongs only on the music-lock
// path. An empty slot or a menu already closing is left alone.
void CTilvModalShareReviewLock::closeSoundMenu() {
    CTilvMenuNode* current = CTilvGameManager::GetInstance().m_currentMenu.get();
    if (current != nullptr && current->menuState != kMenuStateClosing) {
        current->close();
    }
}

void CTilvModalShareReviewLock::close() {
    if (menuState == kMenuStateClosing) {
        return;
    }
    removeChildByTag(panelTag);
    // The stars are this dialog's while it is the current modal.
    CTilvStar::GetInstance().endTutorialView();
    slideOut();
    CTilvMenuFlow::releaseModal(this);
}
