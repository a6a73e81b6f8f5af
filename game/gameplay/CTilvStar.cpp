#include "game/gameplay/CTilvStar.h"

#include "game/app/CTilvDefine.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/settings/CTilvSaveData.h"

CTilvStar& CTilvStar::GetInstance() {
    static CTilvStar star;
    return star;
}

CTilvStar::~CTilvStar() = default;

int CTilvStar::getStarNum(int score) const {
    const CTilvDefine* d = CTilvDefine::getInstance();
    const float marks[] = {d->m_starScore2, d->m_starScore3, d->m_starScore4, d->m_starScore5};
    int stars = 1;
    for (float mark : marks) {
        if (score >= static_cast<int>(mark)) {
            ++stars;
        }
    }
    return stars;
}

int CTilvStar::getModeStar(int practiceMode, int level, int stageIndex) const {
    if (stageIndex < 0 || stageIndex >= CTilvQuestion::kStageNum) {
        return -1;
    }
    const CTilvSaveData& save = CTilvSaveData::GetInstance();
    if (stageIndex > 0) {
        const int previous = stageIndex - 1;
        const int previousBest = save.getModeHighScore(CTilvQuestion::getMode(previous),
                                                       CTilvQuestion::getLevel(previous));
        if (previousBest < static_cast<int>(CTilvDefine::getInstance()->m_stageUnlockScore)) {
            return -1;
        }
    }
    return getStarNum(save.getModeHighScore(practiceMode, level));
}
