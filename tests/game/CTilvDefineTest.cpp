#include "game/app/CTilvDefine.h"

#include <gtest/gtest.h>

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
};

TEST(CTilvDefine, HoldsTheTunedValues) {
    const CTilvDefine* def = CTilvDefine::getInstance();
    for (const FloatCase& c : kFloatCases) {
        EXPECT_FLOAT_EQ(def->*c.field, c.value) << c.name;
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
