#include "game/app/CTilvDefine.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct FloatCase {
    const char* name;
    float CTilvDefine::*field;
    float value;
};

const FloatCase kFloatCases[] = {
    {"m_enemyEntryInterval", &CTilvDefine::m_enemyEntryInterval, 3.0f},
    {"m_enemyMaxNum", &CTilvDefine::m_enemyMaxNum, 5.0f},
    {"m_enemyMoveDuration", &CTilvDefine::m_enemyMoveDuration, 26.0f},
    {"m_enemyEntryHeight", &CTilvDefine::m_enemyEntryHeight, 0.85f},
    {"m_enemyEntryHeightSingleHand", &CTilvDefine::m_enemyEntryHeightSingleHand, 0.5f},
    {"m_enemyEntrySpacing", &CTilvDefine::m_enemyEntrySpacing, 2.5f},
    {"m_singleHandSpeed", &CTilvDefine::m_singleHandSpeed, 0.37f},
    {"m_attackResumeSpeed", &CTilvDefine::m_attackResumeSpeed, 1.2f},
    {"m_enemyTouchScale", &CTilvDefine::m_enemyTouchScale, 2.0f},
    {"m_autoAjustTouchScale", &CTilvDefine::m_autoAjustTouchScale, 1.5f},
    {"m_autoAjustTouchAreaY", &CTilvDefine::m_autoAjustTouchAreaY, 0.5f},
    {"m_autoAjustSubScale", &CTilvDefine::m_autoAjustSubScale, 1.05f},
    {"m_enemyContactScale", &CTilvDefine::m_enemyContactScale, 0.5f},
    {"m_numberContactScale", &CTilvDefine::m_numberContactScale, 0.8f},
    {"m_hitReactionTime", &CTilvDefine::m_hitReactionTime, 0.45f},
    {"m_comboTime", &CTilvDefine::m_comboTime, 2.0f},
    {"m_missTimePenalty", &CTilvDefine::m_missTimePenalty, 5.0f},
    {"m_missShakeTime", &CTilvDefine::m_missShakeTime, 0.1f},
    {"m_missShakeStrength", &CTilvDefine::m_missShakeStrength, 5.0f},
    {"m_gameTime", &CTilvDefine::m_gameTime, 60.5f},
    {"m_timeWarning", &CTilvDefine::m_timeWarning, 15.0f},
    {"m_stageMinTime", &CTilvDefine::m_stageMinTime, 4.0f},
    {"m_stageMinAnswers", &CTilvDefine::m_stageMinAnswers, 4.0f},
    {"m_enemySizeUpScale", &CTilvDefine::m_enemySizeUpScale, 1.2f},
    {"m_slideInterval", &CTilvDefine::m_slideInterval, 0.05f},
    // A sample of the presentation values.
    {"m_timeWarningColorR", &CTilvDefine::m_timeWarningColorR, 255.0f},
    {"m_timeWarningColorG", &CTilvDefine::m_timeWarningColorG, 20.0f},
    {"m_timeWarningColorB", &CTilvDefine::m_timeWarningColorB, 147.0f},
    {"m_starColorB", &CTilvDefine::m_starColorB, 64.0f},
    {"m_starScore2", &CTilvDefine::m_starScore2, 2500.0f},
    {"m_starScore5", &CTilvDefine::m_starScore5, 15000.0f},
    {"m_stageUnlockScore", &CTilvDefine::m_stageUnlockScore, 5000.0f},
    {"m_scorePosX", &CTilvDefine::m_scorePosX, 0.15f},
    {"m_timerPosX", &CTilvDefine::m_timerPosX, 0.78f},
    {"m_modalPanelAlpha", &CTilvDefine::m_modalPanelAlpha, 172.0f},
    {"m_moveHighlightInterval", &CTilvDefine::m_moveHighlightInterval, 10.0f},
    {"m_bgmPitchTarget", &CTilvDefine::m_bgmPitchTarget, 200.0f},
    {"m_bgmPitchRiseTime", &CTilvDefine::m_bgmPitchRiseTime, 10.0f},
    {"m_bgmPitchFallTime", &CTilvDefine::m_bgmPitchFallTime, 1.0f},
    {"m_menuSkipTimeScale", &CTilvDefine::m_menuSkipTimeScale, 5.0f},
    {"m_menuBackPosX", &CTilvDefine::m_menuBackPosX, 0.1f},
    {"m_settingGridStepX", &CTilvDefine::m_settingGridStepX, 0.233f},
    {"m_musicTrackStep", &CTilvDefine::m_musicTrackStep, 48.0f},
    {"m_laserDrainInterval", &CTilvDefine::m_laserDrainInterval, 1.0f / 30.0f},
    {"m_blurEchoScale", &CTilvDefine::m_blurEchoScale, 1.02f},
    {"m_tapSwellScale", &CTilvDefine::m_tapSwellScale, 3.0f},
    {"m_slideMoveTime", &CTilvDefine::m_slideMoveTime, 0.7f},
};

struct IntCase {
    const char* name;
    int32_t CTilvDefine::*field;
    int32_t value;
};

const IntCase kIntCases[] = {
    {"m_conboMax", &CTilvDefine::m_conboMax, 9},
    {"m_laserMaxPoints", &CTilvDefine::m_laserMaxPoints, 50},
    {"m_laserOpacity", &CTilvDefine::m_laserOpacity, 100},
    {"m_laserBlurColorR", &CTilvDefine::m_laserBlurColorR, 16},
    {"m_laserBlurColorG", &CTilvDefine::m_laserBlurColorG, 64},
    {"m_laserBlurColorB", &CTilvDefine::m_laserBlurColorB, 255},
    {"m_laserSlowMotionMaxLasers", &CTilvDefine::m_laserSlowMotionMaxLasers, 9},
    {"m_bgmNum", &CTilvDefine::m_bgmNum, 12},
    {"m_blurDepth", &CTilvDefine::m_blurDepth, 8},
    {"m_infomationNumber", &CTilvDefine::m_infomationNumber, 124},
};

TEST(CTilvDefine, HoldsTheTunedValues) {
    const CTilvDefine* def = CTilvDefine::getInstance();
    for (const FloatCase& c : kFloatCases) {
        EXPECT_FLOAT_EQ(def->*c.field, c.value) << c.name;
    }
    for (const IntCase& c : kIntCases) {
        EXPECT_EQ(def->*c.field, c.value) << c.name;
    }
}

TEST(CTilvDefine, IsOneSharedInstance) {
    EXPECT_EQ(CTilvDefine::getInstance(), CTilvDefine::getInstance());
}

TEST(CTilvDefine, CountsStoredAsFloatsTruncateToTheirWholeNumber) {
    const CTilvDefine* def = CTilvDefine::getInstance();
    EXPECT_EQ(static_cast<int>(def->m_enemyMaxNum), 5);
    EXPECT_EQ(static_cast<int>(def->m_stageMinAnswers), 4);
    EXPECT_EQ(static_cast<int>(def->m_missTimePenalty), 5);
}

TEST(CTilvDefine, GameTimeShowsSixtyForTheFirstHalfSecond) {
    const float start = CTilvDefine::getInstance()->m_gameTime;
    EXPECT_EQ(static_cast<int>(start), 60);
    EXPECT_EQ(static_cast<int>(start - 0.49f), 60);
    EXPECT_EQ(static_cast<int>(start - 0.51f), 59);
}

}  // namespace
