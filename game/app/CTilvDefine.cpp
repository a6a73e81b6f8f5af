#include "game/app/CTilvDefine.h"

CTilvDefine* CTilvDefine::getInstance() {
    // Deliberately never deleted: readers may still run during static destruction.
    static CTilvDefine* instance = new CTilvDefine();
    return instance;
}

CTilvDefine::CTilvDefine()
    : m_enemyEntryInterval(3.0f),
      m_enemyMaxNum(5.0f),
      m_enemyMoveDuration(26.0f),
      m_enemyEntryHeight(0.85f),
      m_enemyEntryHeightSingleHand(0.5f),
      m_enemyEntrySpacing(2.5f),
      m_singleHandSpeed(0.37f),
      m_attackResumeSpeed(1.2f),
      m_enemySizeUpScale(1.2f),
      m_enemyTouchScale(2.0f),
      m_autoAjustTouchScale(1.5f),
      m_autoAjustTouchAreaY(0.5f),
      m_autoAjustSubScale(1.05f),
      m_enemyContactScale(0.5f),
      m_numberContactScale(0.8f),
      m_hitReactionTime(0.45f),
      m_comboTime(2.0f),
      m_missTimePenalty(5.0f),
      m_missShakeTime(0.1f),
      m_missShakeStrength(5.0f),
      m_gameTime(60.5f),
      m_timeWarning(15.0f),
      m_stageMinTime(4.0f),
      m_stageMinAnswers(4.0f),
      m_slideInterval(0.05f),
      m_startPhaseTime(1.0f),
      m_endPhaseTime(0.5f),
      m_conboMax(9),
      m_enemyEntryTryNum(100),
      m_enemyEntryColumnNum(8),
      m_enemyEntryColumnStep(0.1f),
      m_questionTryNum(100),
      m_enemySpriteScale(1.0f),
      m_tutorialEnemyStopHeight(0.7f) {}
