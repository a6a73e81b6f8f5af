#include "game/gameplay/CTilvScore.h"

#include "game/app/CTilvDefine.h"

CTilvScore& CTilvScore::GetInstance() {
    static CTilvScore score;
    return score;
}

CTilvScore::~CTilvScore() = default;

void CTilvScore::addScore(int points) {
    m_displayScore = m_score;
    m_score += points;
    m_addStep = points / CTilvDefine::getInstance()->m_scoreCountStepNum;
}
