/*
 * Turns a score into a star count and builds rows of star circles from it. startView and
 * tutorialStartView both go through startViewManual, which clears the old row, places the new
 * stars and then slides them in; endView and endTutorialView slide them out again. The stars carry
 * one common tag, and clearing and sliding find them by it. The small rows from setMultiStar stand
 * still and are placed relative to their parent.
 */
#include "game/gameplay/CTilvStar.h"

#include <string>

#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvGameTypes.h"
#include "game/app/CTilvLayout.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvCircleGroup.h"

namespace {

const char* const kStarImage = "icon_star-2.png";

// A star circle in the lit look (a beating overlay in the star colour) or the unlit one.
CTilvCircle* makeStar(const eng::Vec2& position, float scale, float heartBeatScale, bool lit) {
    const CTilvDefine* d = CTilvDefine::getInstance();
    CTilvCircle* star = CTilvCircle::create(position);
    // Rows are removed and slid by this tag, so a star without it would be left behind.
    star->setTag(CTilvGameTypes::kTagStar);
    eng::Sprite* sprite = star->setSprite(std::string(kStarImage), scale);
    sprite->setOpacity(static_cast<uint8_t>(lit ? d->m_starOpacityOn : d->m_starOpacityOff));
    if (lit) {
        const eng::Color3B colour(static_cast<uint8_t>(d->m_starColorR),
                                  static_cast<uint8_t>(d->m_starColorG),
                                  static_cast<uint8_t>(d->m_starColorB));
        // The overlay is sized from the star's own scale: 0.5 with a heartbeat scale of 1.2 gives
        // 0.6. An unlit star gets no overlay and differs in opacity too.
        star->setHeartBeat(kStarImage, colour, CTilvGameTypes::kTagStar, scale * heartBeatScale,
                           d->m_starPulseScaleA, d->m_starPulseScaleB);
    }
    return star;
}

eng::Node* currentModal() {
    return CTilvGameManager::GetInstance().m_currentModal.get();
}

eng::Node* displayLayer() {
    return CTilvGameManager::GetInstance().m_displayLayer.get();
}

}  // namespace

CTilvStar& CTilvStar::GetInstance() {
    static CTilvStar star;
    return star;
}

void CTilvStar::resetForTests() {
    *this = CTilvStar();
}

CTilvStar::~CTilvStar() = default;

// Counts the marks the score has reached, on top of the one star given to any score. With marks at
// 100, 200, 300 and 400, a score of 250 passes two and earns 3 stars. A score equal to a mark
// reaches it.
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

// The index decides only whether the stage is open, while the mode and level pick the score that
// is rated. Callers must pass three values that belong to the same stage.
int CTilvStar::getModeStar(int practiceMode, int level, int stageIndex) const {
    if (stageIndex < 0 || stageIndex >= CTilvQuestion::kStageNum) {
        return -1;
    }
    const CTilvSaveData& save = CTilvSaveData::GetInstance();
    // The first stage has none before it, so it skips the check and is open from the start.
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

// The count is kept in m_starNum, so it can be read after the row is shown.
void CTilvStar::startView(int score, float yOffset) {
    const CTilvDefine* d = CTilvDefine::getInstance();
    m_starNum = getStarNum(score);
    startViewManual(m_starNum, d->m_starNumMax, d->m_starSlideDelay, false,
                    CTilvLayout::getInstance()->m_starRowY + yOffset, displayLayer());
}

void CTilvStar::startViewManual(int earned, int total, float delay, bool highlightNext,
                                float yFraction, eng::Node* parent) {
    // There may be no dialog or layer to draw into; then the earlier row position is kept as well.
    if (parent == nullptr) {
        return;
    }
    const int tag = CTilvGameTypes::kTagStar;
    // The stars share a tag, so removal repeats until none is found.
    while (parent->getChildByTag(tag) != nullptr) {
        parent->removeChildByTag(tag);
    }
    const CTilvDefine* d = CTilvDefine::getInstance();
    const eng::Size window = eng::Director::getInstance()->getVisibleSize();
    const float spacing = CTilvLayout::getInstance()->m_starSpacing;
    m_rowX = window.width / 2.0f;
    m_rowY = window.height * yFraction;
    // Half a row to the left of the centre, then half a gap back to the middle of the first star.
    // In a window 320 wide, 5 stars with spacing 40 start at 160 - 100 + 20 = 80 and end at 240,
    // even around 160.
    const float firstX = m_rowX - static_cast<float>(total) * spacing / 2.0f + spacing / 2.0f;
    for (int i = 0; i < total; ++i) {
        const eng::Vec2 position(firstX + static_cast<float>(i) * spacing, m_rowY);
        parent->addChild(makeStar(position, d->m_starScale, d->m_starHeartBeatScale, i < earned));
    }
    // Stars count from 0, so the index of the first unlit one equals the number earned: with 2 of
    // 5 earned it is the third star. A full row has none to highlight.
    if (highlightNext && earned >= 0 && earned < total) {
        const eng::Vec2 position(firstX + static_cast<float>(earned) * spacing, m_rowY);
        CTilvCircle* next = makeStar(position, d->m_starScale, d->m_starHeartBeatScale, true);
        // The delay has to be set before the slide below starts the row.
        next->slideDelay = d->m_starHighlightDelay;
        parent->addChild(next);
    }
    // The slide comes last because it picks up the stars by tag among the parent's children. The
    // first argument is false for sliding in and true for sliding out.
    CTilvCircleGroup::slide(false, parent, tag, tag, delay, false);
}

void CTilvStar::tutorialStartView(int earned, int total) {
    const CTilvDefine* d = CTilvDefine::getInstance();
    startViewManual(earned, total, d->m_starTutorialDelay, true,
                    CTilvLayout::getInstance()->m_starTutorialRowY, currentModal());
}

void CTilvStar::endView() {
    const int tag = CTilvGameTypes::kTagStar;
    CTilvCircleGroup::slide(true, displayLayer(), tag, tag, 0.0f, false);
}

void CTilvStar::endTutorialView() {
    const int tag = CTilvGameTypes::kTagStar;
    CTilvCircleGroup::slide(true, currentModal(), tag, tag, 0.0f, false);
}

void CTilvStar::setMultiStar(eng::Node* parent, int earned) {
    if (parent == nullptr) {
        return;
    }
    const CTilvDefine* d = CTilvDefine::getInstance();
    const CTilvLayout* layout = CTilvLayout::getInstance();
    const int total = d->m_starNumMax;
    // Offsets run evenly to both sides of the parent's origin: for 5 stars the middle is 2, and
    // with spacing 10 they stand at -20, -10, 0, 10 and 20. Earlier stars are not removed here, so
    // a second call on the same parent adds another row.
    const float middle = static_cast<float>(total - 1) / 2.0f;
    for (int i = 0; i < total; ++i) {
        const eng::Vec2 position((static_cast<float>(i) - middle) * layout->m_multiStarSpacing,
                                 layout->m_multiStarPosY);
        parent->addChild(
            makeStar(position, d->m_multiStarScale, d->m_multiStarHeartBeatScale, i < earned));
    }
}
