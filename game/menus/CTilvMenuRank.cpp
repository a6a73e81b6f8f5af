/*
 * Builds the Try mode screen and routes taps on its three items. Creating the menu also switches
 * the shared session to Try mode and initialises the question level, so it has effects beyond the
 * screen. Back and Next play the OK sound, slide this menu out and then pass control to the
 * following menu, while the leaderboard item leaves this menu in place. The Back key takes the
 * same path as the Back item.
 */
#include "game/menus/CTilvMenuRank.h"

#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuLinks.h"
#include "game/menus/CTilvMenuSound.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/platform/LobiInterface.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"

namespace {
constexpr const char* kDescriptionKey = "try_mode_description";
constexpr const char* kTitle = "TRY";
}  // namespace

CTilvMenuRank* CTilvMenuRank::create(int tag) {
    auto* menu = new CTilvMenuRank();
    menu->initParam(tag);
    menu->autorelease();
    CTilvCommonNative::sendScreenGoogleAnalytics("MenuRank");

    CTilvGameManager& session = CTilvGameManager::GetInstance();
    // The mode has to be stored first, because the next call reads it back from the session; the
    // other way round, the question level would be set up for whatever mode was left there before.
    session.m_gameMode = CTilvGameManager::kGameModeTry;
    CTilvQuestion::GetInstance().initQuestionLevel(session.m_gameMode, session.m_practiceMode,
                                                   session.m_level, session.m_stageIndex);

    const CTilvLayout& layout = *CTilvLayout::getInstance();
    const CTilvDefine& define = *CTilvDefine::getInstance();
    const float y = layout.m_menuButtonPosY;
    menu->addMenuItem(at(layout.m_menuBackPosX, y), kIndexBack, "icon_arrow-30_rev.png", "Back");
    menu->addMenuItem(at(layout.m_menuNextPosX, y), kIndexNext, "icon_play.png", "Next");
    menu->addMenuItem(at(layout.m_menuCenterPosX, y), kIndexLeaderboard, "icon_chess-40.png",
                      "Leaderboards");
    menu->addChild(menu->entryMenuBgIcon("iconBg_chess-40.png", at(0.5f, 0.5f)), 0);
    menu->entryMenuTitle(kTitle, layout.m_menuTitleY);
    menu->entryMenuText(CTilvLocalize::getString(kDescriptionKey, kDescriptionKey),
                        layout.m_rankMenuTextY, layout.m_rankMenuTextHeight,
                        define.m_menuTextFontSize);

    // Measured against the rank last shown, which only the results menu saves.
    const int rank = LobiInterface::getRank();
    // A rank below 1 counts as having none, so the ranking display is left out and the rest of the
    // menu stays the same. Rank 1 is the lowest number shown.
    if (rank >= 1) {
        menu->entryDisplayRanking(rank, CTilvSaveData::GetInstance().getRank(),
                                  at(layout.m_menuCenterPosX, layout.m_rankMenuRankPosY),
                                  define.m_rankMenuRankElapsed);
    }
    return menu;
}

void CTilvMenuRank::update(float /*dt*/) {
    // Without a Back request the call changes nothing. With one it runs the same two steps as the
    // Back case in hit().
    if (!CTilvMenuFlow::backRequested(this)) {
        return;
    }
    close();
    menuPrev();
}

void CTilvMenuRank::hit(const eng::Vec2& /*position*/, int index, CTilvCircle* /*circle*/) {
    switch (index) {
        case kIndexBack:
            close();
            menuPrev();
            break;
        case kIndexNext:
            close();
            menuNext();
            break;
        case kIndexLeaderboard:
            // There is no close() here, so the menu remains the current one while the ranking is
            // presented. The item's own push sound stands in for the OK sound that close() would
            // play.
            CTilvSound::GetInstance().playSeNumberPush(index, false);
            LobiInterface::presentRanking();
            break;
        default:
            break;
    }
}

void CTilvMenuRank::close() {
    CTilvSound::GetInstance().playSeOk();
    slideOut();
}

void CTilvMenuRank::menuNext() {
    CTilvMenuFlow::passControl(this, CTilvMenuSound::create(kTagMenu));
}

void CTilvMenuRank::menuPrev() {
    CTilvMenuFlow::passControl(this, CTilvMenuLinks::topMenu());
}
