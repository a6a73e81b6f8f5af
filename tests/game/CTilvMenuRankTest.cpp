/*
 * Checks the menu that prepares try mode and shows the player's rank. Building a CTilvMenuRank
 * resets the session to the first stage and asks the host for a rank, which is compared with the
 * last one saved to word the change. A recording host stands in for the platform, supplying the
 * rank and noting the calls made to it. The navigation tests show the menu, tap an item or press
 * Back, and follow the session's current menu.
 */
#include "game/menus/CTilvMenuRank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "game/audio/CTilvSound.h"
#include "game/platform/CTilvHostBridge.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/GridMenuTestBase.h"
#include "tests/game/fakes/RecordingHost.h"

namespace {

// The letters of the menu's titles and rank lines, in child order.
std::string lettersOf(const CTilvMenuNode& menu) {
    // Letters carry tags from kTagTextFirst up to, but not including, kTagBgIcon, so the captions
    // of the items stay out. Titles come before the rank line in child order, which gives texts
    // such as "TRYRANK:12".
    std::string letters;
    for (const eng::Node* child : menu.getChildren()) {
        const auto* circle = dynamic_cast<const CTilvCircle*>(child);
        if (circle == nullptr || child->getTag() < CTilvMenuNode::kTagTextFirst ||
            child->getTag() >= CTilvMenuNode::kTagBgIcon) {
            continue;
        }
        if (const eng::Label* label = circle->getButtonLabel()) {
            letters += label->getString();
        }
    }
    return letters;
}

class CTilvMenuRankTest : public GridMenuTestBase {
protected:
    RecordingHost host;
};

TEST_F(CTilvMenuRankTest, ItSetsUpTryModeFromTheFirstStage) {
    // Each value differs from the expected one, so the checks after create() prove that the menu
    // sets all four.
    session.m_gameMode = CTilvGameManager::kGameModePractice;
    session.m_stageIndex = 6;
    session.m_practiceMode = CTilvGameManager::kPracticeModeSub;
    session.m_level = 1;
    CTilvMenuRank::create(CTilvMenuNode::kTagMenu);
    EXPECT_EQ(session.m_gameMode, CTilvGameManager::kGameModeTry);
    EXPECT_EQ(session.m_stageIndex, 0);
    EXPECT_EQ(session.m_practiceMode, CTilvGameManager::kPracticeModeAdd);
    EXPECT_EQ(session.m_level, 0);
    const auto screens = host.callsTo("sendScreen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back().args, (CTilvHostBridge::Args{std::string("MenuRank")}));
}

TEST_F(CTilvMenuRankTest, TheRankShowsOnlyWhenTheLeaderboardKnowsOne) {
    struct Case {
        const char* name;
        bool hostAnswers;
        int rank;
        int savedRank;
        const char* letters;
    };
    const std::vector<Case> cases = {
        {"no host", false, 0, 15, "TRY"},
        {"no rank yet", true, 0, 15, "TRY"},
        {"a better place than last shown", true, 12, 15, "TRYRANK:12 3 UP!"},
        {"a worse one", true, 12, 9, "TRYRANK:12 3 DOWN"},
        {"nothing shown before", true, 12, 0, "TRYRANK:12"},
        {"the same place", true, 12, 12, "TRYRANK:12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered in every round and then taken away for the row without a host, so no row
        // depends on what the one before left. An answer of 0 and the -1 of a missing method both
        // leave out the rank line.
        host.add(CTilvHostBridge::kActivityClass, "getRank", "()I", c.rank);
        if (!c.hostAnswers) {
            // Without the method the leaderboard answers -1.
            CTilvHostBridge::GetInstance().unregisterMethod(CTilvHostBridge::kActivityClass,
                                                            "getRank", "()I");
        }
        CTilvSaveData::GetInstance().setRank(c.savedRank);
        const CTilvMenuRank* menu = CTilvMenuRank::create(CTilvMenuNode::kTagMenu);
        EXPECT_EQ(lettersOf(*menu), c.letters);
        // Building the menu reads the saved rank but does not replace it: with 15 saved and 12
        // from the host, 15 stays, and a menu built again would show the same change.
        EXPECT_EQ(CTilvSaveData::GetInstance().getRank(), c.savedRank);
    }
}

TEST_F(CTilvMenuRankTest, TheLeaderboardOpensOverTheMenu) {
    show(CTilvMenuRank::create(CTilvMenuNode::kTagMenu));
    CTilvMenuNode* menu = current();
    // Showing the menu may already have made calls, so the list is emptied and the count below
    // belongs to the tap.
    host.clearCalls();
    tapItem(CTilvMenuRank::kIndexLeaderboard);
    EXPECT_EQ(host.callsTo("presentRanking").size(), 1u);
    EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueMenuFirst + 2);
    // Half a second passes to show that this item, unlike Next and Back, starts no closing later
    // on either.
    step(30);
    EXPECT_EQ(current(), menu);
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateOpen);
}

TEST_F(CTilvMenuRankTest, NextGoesToTheMusicInTryMode) {
    show(CTilvMenuRank::create(CTilvMenuNode::kTagMenu));
    CTilvMenuNode* menu = current();
    tapItem(CTilvMenuRank::kIndexNext);
    EXPECT_EQ(currentName(), "CTilvMenuSound");
    EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateClosing);
    EXPECT_EQ(session.m_gameMode, CTilvGameManager::kGameModeTry);
}

TEST_F(CTilvMenuRankTest, BackItemAndBackKeyGoToANewTopMenu) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "key" : "item");
        // The first round leaves a closing menu and a new top menu, so the second needs a rank
        // menu of its own.
        show(CTilvMenuRank::create(CTilvMenuNode::kTagMenu));
        CTilvMenuNode* menu = current();
        if (key) {
            pressBack();
        } else {
            tapItem(CTilvMenuRank::kIndexBack);
        }
        EXPECT_EQ(currentName(), "CTilvMenuTop");
        EXPECT_EQ(menu->menuState, CTilvMenuNode::kMenuStateClosing);
        EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueOk);
    }
}

}  // namespace
