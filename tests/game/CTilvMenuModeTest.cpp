/*
 * Checks the stage grid: which stages are open, how many stars they show, and where a tap or Back
 * leads. The tests write best scores into the shared save data, build a CTilvMenuMode from them
 * and read the result off its circles. The scores must be in place before create(), because the
 * circles are inspected right after it. Navigation tests put the grid on screen with show(), then
 * follow the session's current menu and the closing state of the grid left behind.
 */
#include "game/menus/CTilvMenuMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/CTilvGameTypes.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "tests/game/fakes/GridMenuTestBase.h"

namespace {

// What a stage circle shows: a lock, or a row of stars with some lit.
struct StageLook {
    bool locked = false;
    bool lockSprite = false;
    int stars = 0;
    int lit = 0;
};

// Reads the look of a stage from the child nodes of its circle instead of from the save data, so
// it tests what the player sees. A missing circle, or a node of another type, records a failure
// and gives the default look, which lets the caller's loop go on.
StageLook lookOf(const CTilvMenuNode& grid, int stage) {
    StageLook look;
    const auto* circle = dynamic_cast<const CTilvCircle*>(
        grid.getChildByTag(CTilvMenuNode::kTagItemFirst + CTilvMenuMode::kIndexFirstStage + stage));
    if (circle == nullptr) {
        ADD_FAILURE() << "no circle for stage " << stage;
        return look;
    }
    look.locked = circle->locked;
    look.lockSprite = circle->getChildByTag(CTilvCircle::kTagChildSprite) != nullptr;
    for (const eng::Node* child : circle->getChildren()) {
        if (child->getTag() != CTilvGameTypes::kTagStar) {
            continue;
        }
        ++look.stars;
        // A lit star beats: it carries its overlay under the star tag.
        look.lit += child->getChildByTag(CTilvGameTypes::kTagStar) != nullptr;
    }
    return look;
}

void setBest(int stage, int score) {
    CTilvSaveData::GetInstance().setModeHighScore(score, CTilvQuestion::getMode(stage),
                                                  CTilvQuestion::getLevel(stage));
}

class CTilvMenuModeTest : public GridMenuTestBase {};

TEST_F(CTilvMenuModeTest, AFreshInstallOpensTheFirstStageAndTheLastTwoRows) {
    // Both values differ from what the grid should set, so the expectations after create() prove
    // that it resets them.
    session.m_stageIndex = 9;
    session.m_gameMode = CTilvGameManager::kGameModeTry;
    CTilvMenuMode* grid = CTilvMenuMode::create(CTilvMenuNode::kTagMenu);
    EXPECT_EQ(session.m_stageIndex, 0);
    EXPECT_EQ(session.m_gameMode, CTilvGameManager::kGameModePractice);

    for (int stage = 0; stage < CTilvQuestion::kStageNum; ++stage) {
        const StageLook look = lookOf(*grid, stage);
        SCOPED_TRACE(stage);
        // Stage 0 has one star lit before any game, while the open stages from 16 on have none. A
        // lit first star thus marks a stage opened in turn, not merely one that is open.
        if (stage == 0) {
            EXPECT_FALSE(look.locked);
            EXPECT_EQ(look.stars, 5);
            EXPECT_EQ(look.lit, 1);
        } else if (stage < 16) {
            EXPECT_TRUE(look.locked);
            EXPECT_TRUE(look.lockSprite);
            EXPECT_EQ(look.stars, 0);
        } else {
            EXPECT_FALSE(look.locked);
            EXPECT_FALSE(look.lockSprite);
            EXPECT_EQ(look.stars, 5);
            EXPECT_EQ(look.lit, 0);
        }
    }
    const auto* first = grid->getChildByTag(CTilvMenuNode::kTagItemFirst + 1);
    EXPECT_NE(first->getChildByTag(CTilvCircle::kTagMenuArrow), nullptr);

    // After the first game the way is known: no arrow.
    CTilvSaveData::GetInstance().setAchievementsEnable(1);
    // A new grid is needed here: the saved flag is set after the first one was built, and the
    // arrow is looked for on the circles of the second.
    const CTilvMenuMode* again = CTilvMenuMode::create(CTilvMenuNode::kTagMenu);
    EXPECT_EQ(again->getChildByTag(CTilvMenuNode::kTagItemFirst + 1)
                  ->getChildByTag(CTilvCircle::kTagMenuArrow),
              nullptr);
}

TEST_F(CTilvMenuModeTest, TheBestScoreOfAStageDecidesTheNextOne) {
    struct Case {
        const char* name;
        int stage;  // given the best score
        int best;
        int checked;  // the stage looked at
        StageLook expected;
    };
    // Expected looks are listed as locked, lock sprite, stars, lit stars. The limit is 5000: with
    // that best on stage 9, stage 10 is open with one star lit, and with 4999 it has a lock and no
    // stars.
    const std::vector<Case> cases = {
        {"5000 opens the next stage", 0, 5000, 1, {false, false, 5, 1}},
        {"4999 does not", 0, 4999, 1, {true, true, 0, 0}},
        {"in the middle of the grid", 9, 5000, 10, {false, false, 5, 1}},
        {"4999 in the middle", 9, 4999, 10, {true, true, 0, 0}},
        {"the stage itself shows its rating", 0, 10000, 0, {false, false, 5, 4}},
        {"a negative best reads as never played", 0, -300, 0, {false, false, 5, 1}},
        {"and opens nothing", 0, -300, 1, {true, true, 0, 0}},
        // An always-open stage reached early still shows what it earned.
        {"an always-open stage shows its own best", 20, 15000, 20, {false, false, 5, 5}},
        {"a stage after it opens by the rule", 20, 5000, 21, {false, false, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scores outlive a case, so all stages go back to 0 first and each row sees its own
        // score alone.
        for (int stage = 0; stage < CTilvQuestion::kStageNum; ++stage) {
            setBest(stage, 0);
        }
        setBest(c.stage, c.best);
        const StageLook look = lookOf(*CTilvMenuMode::create(CTilvMenuNode::kTagMenu), c.checked);
        EXPECT_EQ(look.locked, c.expected.locked);
        EXPECT_EQ(look.lockSprite, c.expected.lockSprite);
        EXPECT_EQ(look.stars, c.expected.stars);
        EXPECT_EQ(look.lit, c.expected.lit);
    }
}

TEST_F(CTilvMenuModeTest, ALockedStageRefusesAndExplainsWhileTheGridStays) {
    show(CTilvMenuMode::create(CTilvMenuNode::kTagMenu));
    CTilvMenuNode* grid = current();
    device.stopEffects();
    // Stage 1 is locked because stage 0 has no best score yet, so this tap must bring the dialog
    // instead of the next menu.
    tapItem(CTilvMenuMode::kIndexFirstStage + 1);
    EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueMistake);
    EXPECT_EQ(modalName(), "CTilvModalCommon");
    step(60);
    // Back does not send the grid away from under the dialog.
    pressBack();
    EXPECT_EQ(current(), grid);
    EXPECT_EQ(grid->menuState, CTilvMenuNode::kMenuStateOpen);
    EXPECT_EQ(grid->getParent(), scene.get());
}

TEST_F(CTilvMenuModeTest, ChoosingAStageHandsItToTheSessionOnce) {
    // A best of 5000 on stage 5 opens stage 6, the one tapped below. Without it the tap would meet
    // a lock.
    setBest(5, 5000);
    show(CTilvMenuMode::create(CTilvMenuNode::kTagMenu));
    CTilvMenuNode* grid = current();
    tapItem(CTilvMenuMode::kIndexFirstStage + 6);
    EXPECT_EQ(session.m_stageIndex, 6);
    EXPECT_EQ(session.m_practiceMode, CTilvQuestion::getMode(6));
    EXPECT_EQ(session.m_level, CTilvQuestion::getLevel(6));
    EXPECT_EQ(session.m_gameMode, CTilvGameManager::kGameModePractice);
    EXPECT_EQ(currentName(), "CTilvMenuSound");
    EXPECT_EQ(grid->menuState, CTilvMenuNode::kMenuStateClosing);

    // A second quick tap on the leaving grid changes nothing.
    CTilvMenuNode* music = current();
    // Stage 0 is open, so a tap that got through would turn the stage index from 6 to 0 and
    // replace the music menu.
    session.touchBegan(CTilvMenuMode::stagePosition(0));
    EXPECT_EQ(current(), music);
    EXPECT_EQ(session.m_stageIndex, 6);
}

TEST_F(CTilvMenuModeTest, BackItemAndBackKeyGoToANewTopMenu) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "key" : "item");
        // Each round shows a new grid, since leaving by the item puts the first one into its
        // closing state.
        show(CTilvMenuMode::create(CTilvMenuNode::kTagMenu));
        CTilvMenuNode* grid = current();
        if (key) {
            pressBack();
        } else {
            tapItem(CTilvMenuMode::kIndexBack);
        }
        EXPECT_EQ(currentName(), "CTilvMenuTop");
        EXPECT_EQ(grid->menuState, CTilvMenuNode::kMenuStateClosing);
        EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueOk);
    }
}

}  // namespace
