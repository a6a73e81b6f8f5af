/*
 * Checks session rules that need no playfield: what init() sets up and counts, how the combo
 * follows its time window, the colour for each practice mode, and which achievements and tags are
 * accepted. The tests share one manager instance, and SetUp() runs init() on it again before each
 * of them.
 */
#include "game/gameplay/CTilvGameManager.h"

#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "game/settings/CTilvSaveData.h"
#include "tests/game/fakes/ServicesTestBase.h"

namespace {

using GM = CTilvGameManager;

class GameManagerTest : public ServicesTestBase {
protected:
    void SetUp() override {
        ServicesTestBase::SetUp();
        // The visible area is set before init(), so the manager is set up with a known screen
        // size.
        eng::Director::getInstance()->setVisibleRect(eng::Rect(0, 0, 320, 568));
        GM::GetInstance().init();
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        ServicesTestBase::TearDown();
    }
};

TEST_F(GameManagerTest, InitCountsOneLaunchAndStartsIdle) {
    GM& gm = GM::GetInstance();
    EXPECT_EQ(CTilvSaveData::GetInstance().getPlayCount(), 1);
    EXPECT_EQ(gm.m_state, GM::kGameStateIdle);
    EXPECT_EQ(gm.m_gameMode, GM::kGameModeTry);
    EXPECT_FLOAT_EQ(gm.m_moveDuration, 26.0f);
    EXPECT_FLOAT_EQ(gm.m_cancelSeTime, -1.0f);
    ASSERT_TRUE(gm.m_enemyLayer && gm.m_laserLayer && gm.m_numberLayer && gm.m_displayLayer);
    gm.init();
    EXPECT_EQ(CTilvSaveData::GetInstance().getPlayCount(), 2);
    // A count at the top of its range stays there (it once overflowed at every launch).
    CTilvSaveData::GetInstance().setPlayCount(2147483646);
    // The first call raises the count from 2147483646 to 2147483647, the largest 32-bit signed
    // value, and the second must leave it there.
    gm.init();
    gm.init();
    EXPECT_EQ(CTilvSaveData::GetInstance().getPlayCount(), 2147483647);
}

TEST_F(GameManagerTest, ComboRisesOnlyInsideItsWindowAndStopsAtNine) {
    GM& gm = GM::GetInstance();
    gm.resetConbo();
    gm.setConbo(2.0f);  // first correct answer opens the window
    EXPECT_EQ(gm.m_conbo, 0);
    // Twelve calls inside the window would reach 12; the count stops at 9.
    for (int i = 0; i < 12; ++i) {
        gm.setConbo(2.0f);
    }
    EXPECT_EQ(gm.m_conbo, 9);
    gm.m_conboTime = 0.0f;  // the window closed
    gm.setConbo(2.0f);
    EXPECT_EQ(gm.m_conbo, 9) << "a closed window leaves the count to the frame step";
    gm.resetConbo();
    EXPECT_EQ(gm.m_conbo, 0);
    EXPECT_FLOAT_EQ(gm.m_conboTime, 0.0f);
}

TEST_F(GameManagerTest, PracticeModeColours) {
    EXPECT_EQ(GM::getColor(GM::kPracticeModeAdd), eng::Color3B(255, 215, 0));
    EXPECT_EQ(GM::getColor(GM::kPracticeModeSub), eng::Color3B(0, 191, 255));
    EXPECT_EQ(GM::getColor(GM::kPracticeModeMul), eng::Color3B(0, 255, 127));
    EXPECT_EQ(GM::getColor(GM::kPracticeModeDiv), eng::Color3B(238, 130, 238));
    // 7 matches none of the four modes above, and such a value gives white.
    EXPECT_EQ(GM::getColor(static_cast<GM::kPracticeMode>(7)), eng::Color3B(255, 255, 255));
}

TEST_F(GameManagerTest, AchievementsAreAwardedOnce) {
    GM& gm = GM::GetInstance();
    EXPECT_TRUE(gm.checkAchievements(3));
    EXPECT_TRUE(CTilvSaveData::GetInstance().getAchievementsEnable(3));
    // The first call stores the achievement in the save data, so asking again returns false.
    EXPECT_FALSE(gm.checkAchievements(3));
    EXPECT_FALSE(GM::isPauseTargetTag(801));
    EXPECT_FALSE(GM::isPauseTargetTag(820));
    EXPECT_TRUE(GM::isPauseTargetTag(609));
}

}  // namespace
