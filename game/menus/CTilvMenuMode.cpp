/*
 * Builds the stage grid and turns a tap on it into the session's choice of stage. create puts the
 * session into practice mode and adds Back, the stages, the background and the texts; addStage
 * decides from the saved results whether a stage gets stars or a lock. Taps arrive in hit, which
 * keeps the grid for a locked stage and otherwise goes on through menuNext or back through
 * menuPrev. The Back key takes the same way out through update.
 */
#include "game/menus/CTilvMenuMode.h"

#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/gameplay/CTilvStar.h"
#include "game/menus/CTilvMenuFlow.h"
#include "game/menus/CTilvMenuLinks.h"
#include "game/menus/CTilvMenuSound.h"
#include "game/menus/CTilvModalCommon.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvLocalize.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"

namespace {

constexpr const char* kDescriptionKey = "Description_Try_Mode";
constexpr const char* kTitle = "PRACTICE";
// Set once the first game is over: until then the first stage points the way.
constexpr int kAchievementFirstGame = 1;

}  // namespace

CTilvMenuMode* CTilvMenuMode::create(int tag) {
    auto* menu = new CTilvMenuMode();
    menu->initParam(tag);
    menu->autorelease();
    CTilvCommonNative::sendScreenGoogleAnalytics("MenuMode");

    CTilvGameManager& session = CTilvGameManager::GetInstance();
    // Drops the stage chosen earlier until menuNext stores a new one. Practice mode is set here
    // too, and leaving with Back does not restore the former mode.
    session.m_stageIndex = 0;
    session.m_gameMode = CTilvGameManager::kGameModePractice;

    const CTilvLayout& layout = *CTilvLayout::getInstance();
    menu->addMenuItem(at(layout.m_menuBackPosX, layout.m_menuButtonPosY), kIndexBack,
                      "icon_arrow-30_rev.png", "Back");
    for (int i = 0; i < CTilvQuestion::kStageNum; ++i) {
        menu->addStage(i);
    }
    menu->addChild(menu->entryMenuBgIcon("iconBg_play.png", at(0.5f, 0.5f)), 0);
    menu->entryMenuText(CTilvLocalize::getString(kDescriptionKey, kDescriptionKey),
                        layout.m_practiceTextY, layout.m_menuTextHeight,
                        CTilvDefine::getInstance()->m_menuTextFontSize);
    menu->entryMenuTitle(kTitle, layout.m_menuTitleY);
    return menu;
}

eng::Vec2 CTilvMenuMode::stagePosition(int stageIndex) {
    const CTilvLayout& layout = *CTilvLayout::getInstance();
    const int columns = layout.m_practiceGridColumns;
    // Needs at least one column, since the count divides. With 4 columns, stage 6 is in column 6 %
    // 4 = 2 and row 6 / 4 = 1; rows go down by subtracting from y.
    const auto column = static_cast<float>(stageIndex % columns);
    const auto row = static_cast<float>(stageIndex / columns);
    return at(layout.m_practiceGridX + layout.m_practiceGridStepX * column,
              layout.m_practiceGridY - layout.m_practiceGridStepY * row);
}

void CTilvMenuMode::addStage(int stageIndex) {
    const CTilvDefine& define = *CTilvDefine::getInstance();
    const CTilvGameTypes::kPracticeMode mode = CTilvQuestion::getMode(stageIndex);
    const int level = CTilvQuestion::getLevel(stageIndex);

    // Stage 0 gets tag 401 and so reports index 1, because index 0 is Back. menuNext takes the
    // offset off again.
    CTilvCircle* item = entryMenuItem(true, stagePosition(stageIndex),
                                      kTagItemFirst + kIndexFirstStage + stageIndex);
    addChild(item);
    item->setStageNameLabel(stageIndex, define.m_stageLabelScale, CTilvGameManager::getColor(mode));
    const CTilvStar& star = CTilvStar::GetInstance();
    const CTilvSaveData& save = CTilvSaveData::GetInstance();
    // A negative count means the stage has not been opened by the one before it. Below
    // m_practiceFreeStage that locks it; from there on it is open anyway. If the limit were 20,
    // stage 5 at -1 would be locked while stage 21 at -1 would get the stars of its own best
    // score, or 0 without one.
    int stars = star.getModeStar(mode, level, stageIndex);
    if (stars < 0 && stageIndex < define.m_practiceFreeStage) {
        item->setLockSprite();
        // hit reads this flag, not the lock picture, to refuse the stage.
        item->locked = true;
    } else {
        if (stars < 0) {
            // Open without the stage before it: no stars until played, then its own best's.
            const int best = save.getModeHighScore(mode, level);
            stars = best > 0 ? star.getStarNum(best) : 0;
        }
        CTilvStar::GetInstance().setMultiStar(item, stars);
    }
    if (stageIndex == 0 && !save.getAchievementsEnable(kAchievementFirstGame)) {
        item->setMenuArrow(CTilvCircle::kArrowImage, kArrowDirectionLeft);
    }
}

void CTilvMenuMode::update(float /*dt*/) {
    if (!CTilvMenuFlow::backRequested(this)) {
        return;
    }
    CTilvSound::GetInstance().playSeOk();
    // No circle was tapped, so null goes in. This calls menuPrev directly because hit drops a null
    // circle.
    menuPrev(nullptr, kIndexBack);
}

void CTilvMenuMode::hit(const eng::Vec2& /*position*/, int index, CTilvCircle* circle) {
    if (circle == nullptr) {
        return;
    }
    // Tested before the index, so a locked stage can never reach menuNext and change the session.
    if (circle->locked) {
        // The grid stays; the dialog says how the stage opens.
        CTilvCircle::entryAttackResume(circle);
        CTilvModalCommon::create(CTilvLocalize::getString(kDescriptionKey, kDescriptionKey));
        return;
    }
    // Such a circle only makes its sound and leaves the menu where it is; hitCheck uses the same
    // flag to choose the tap animation.
    if (!circle->discVariant) {
        CTilvSound::GetInstance().playSeNumberPush(index, false);
        return;
    }
    CTilvSound::GetInstance().playSeOk();
    if (index == kIndexBack) {
        menuPrev(circle, index);
    } else {
        menuNext(circle, index);
    }
}

void CTilvMenuMode::menuNext(CTilvCircle* /*circle*/, int index) {
    const int stageIndex = index - kIndexFirstStage;
    // Index 0 gives stage -1 and is turned away here, as is an index past the last stage, before
    // the session is touched.
    if (stageIndex < 0 || stageIndex >= CTilvQuestion::kStageNum) {
        return;
    }
    CTilvGameManager& session = CTilvGameManager::GetInstance();
    // Stage, mode and level must come from the same stage index, and are set before the music menu
    // is created so that it starts from the new choice.
    session.m_stageIndex = stageIndex;
    session.m_practiceMode = CTilvQuestion::getMode(stageIndex);
    session.m_level = CTilvQuestion::getLevel(stageIndex);
    CTilvMenuFlow::passControl(this, CTilvMenuSound::create(kTagMenu));
}

void CTilvMenuMode::menuPrev(CTilvCircle* /*circle*/, int /*index*/) {
    CTilvMenuFlow::passControl(this, CTilvMenuLinks::topMenu());
}
