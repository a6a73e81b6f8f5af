/*
 * Builds a falling question circle and settles what happens when a volley or the keypad reaches
 * it. create() fills it from the shared question object and sets it moving; the shooter then
 * stores a number in m_inputNumber and calls hit(), while contact with the keypad leads to
 * breakHit(). Mode, stage and combo come through the hooks, so this code does not depend on the
 * session manager. m_isBreak marks an enemy that is done for and must be left out of further
 * checks.
 */
#include "game/gameplay/CTilvEnemy.h"

#include <new>

#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvUtil.h"
#include "game/gameplay/CTilvGameTimer.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/gameplay/CTilvScore.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvInputNumber.h"
#include "game/widgets/ShakeAction.h"

namespace {

constexpr float kNormalScale = 1.0f;
constexpr float kNormalSpeed = 1.0f;

const CTilvDefine& define() {
    return *CTilvDefine::getInstance();
}

bool tutorialRunning() {
    return CTilvTutorialManager::GetInstance().tutorialRunning;
}

}  // namespace

// One set shared by the enemies and built on first use; an entry may be empty, so it is tested
// before each call.
CTilvEnemy::Hooks& CTilvEnemy::hooks() {
    static Hooks instance;
    return instance;
}

CTilvEnemy* CTilvEnemy::create(const eng::Vec2& position, int level, float moveDuration) {
    auto* enemy = new (std::nothrow) CTilvEnemy();
    if (enemy != nullptr && enemy->init(position, level, moveDuration)) {
        // The pool owns the enemy from here, so the caller must add it to a parent before the pool
        // is drained.
        enemy->autorelease();
        return enemy;
    }
    delete enemy;
    return nullptr;
}

CTilvEnemy::~CTilvEnemy() = default;

bool CTilvEnemy::init(const eng::Vec2& position, int level, float moveDuration) {
    if (!initParam(position)) {
        return false;
    }
    m_answer = 0;
    m_inputNumber = 0;
    m_isBreak = false;

    const CTilvDefine& d = define();
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    setSprite(true, d.m_enemySpriteScale);
    setShain();
    if (save.getEnemyCircleSizeupEnable()) {
        setMenuCurrentChoice(kDiscImageVariant, d.m_choiceSizeUpScaleA, d.m_choiceSizeUpScaleB);
        setScale(d.m_enemySizeUpScale);
    } else {
        setMenuCurrentChoice(kDiscImageVariant, d.m_choiceScaleA, d.m_choiceScaleB);
        setScale(kNormalScale);
    }

    const Hooks& session = hooks();
    CTilvQuestion& question = CTilvQuestion::GetInstance();
    // The question object is shared and refilled for each new enemy, so the answer and the text
    // are taken over right after create(); read later, they would belong to another enemy.
    question.clear();
    const CTilvGameTypes::kPracticeMode mode = question.create(
        session.gameMode ? session.gameMode() : CTilvGameTypes::kGameModeTry,
        session.practiceMode ? session.practiceMode() : CTilvGameTypes::kPracticeModeAdd, level,
        tutorialRunning());
    m_answer = question.getAnswer();
    setEnemyLabel(question.getQuestionText(), CTilvGameTypes::getColor(mode));
    // Points enter the total in this callback, not in hit(), which just passes them on to the
    // break action.
    shattered = [](CTilvCircle* circle, int score) {
        CTilvScore& total = CTilvScore::GetInstance();
        total.addScore(score);
        total.displayScoreNumber(circle->getPosition(), score);
    };

    setFadeAction(static_cast<int>(d.m_circleFadeOpacityMin),
                  static_cast<int>(d.m_circleFadeOpacityMax));

    // A tutorial enemy waits in view at normal speed for the player's answer.
    if (tutorialRunning()) {
        setMoveAction(
            eng::Vec2(position.x, CTilvUtil::GetScreenRatioPosY(d.m_tutorialEnemyStopHeight)),
            kNormalSpeed, moveDuration, false);
    } else {
        const float speed = save.getSingleHandEnable() ? d.m_singleHandSpeed : kNormalSpeed;
        setMoveAction(eng::Vec2(position.x, 0.0f), speed, moveDuration, true);
    }
    setTag(CTilvGameTypes::kTagEnemy);
    return true;
}

void CTilvEnemy::freeze() {
    setMoveSpeedAction(0.0f);
    stopLockonAction();
    // A counter-attack still pending from an earlier wrong volley would restart the fall
    // inside this volley's reaction time, or flash its refusal at an enemy just answered.
    stopActionByTag(kActionTagAttack);
}

bool CTilvEnemy::hit(float reactionTime, int /*unused*/) {
    // Stops the fall for both outcomes, so the enemy stands still during the reaction time.
    freeze();
    const Hooks& session = hooks();
    // Judges the stored number, so the caller must set m_inputNumber before hit().
    if (!checkAnswer(m_inputNumber)) {
        if (session.comboEnded) {
            session.comboEnded();
        }
        // m_isBreak stays false here, so a wrongly answered enemy can be shot at again.
        setAttackAction(reactionTime);
        CTilvInputNumber::GetInstance().displayMissNumber(getPosition(), m_inputNumber);
        return false;
    }

    actionTapNumberButton(true, true);
    // Raised before the points are worked out, so this answer is already scored with the new
    // combo.
    const int combo = session.comboRaised ? session.comboRaised() : 0;
    int points = 0;
    if (tutorialRunning()) {
        // The lesson waits for exactly this: an enemy answered.
        CTilvTutorialManager::GetInstance().runStep();
    } else {
        CTilvQuestion& question = CTilvQuestion::GetInstance();
        const int stageIndex = session.stageIndex ? session.stageIndex() : 0;
        question.addAnserNum(stageIndex);
        // An answer inside a running combo counts twice towards the Try Mode climb.
        if (combo > 0) {
            question.addAnserNum(stageIndex);
        }
        points = CTilvScore::GetInstance().getAddScore(false, 0, combo);
    }
    // Answered: it is never slid again, and the field ignores it from now on.
    slideLocked = true;
    m_isBreak = true;
    setBreakAction(reactionTime, points);
    return true;
}

void CTilvEnemy::breakHit() {
    const CTilvDefine& d = define();
    // The manager's contact check skips broken enemies, so setting this charges the penalty once
    // and not in each frame of contact.
    m_isBreak = true;
    freeze();
    setBreakAction(0.0f, 0);

    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) {
        // Restored afterwards, so the field never stays shifted by the jolt.
        scene->runAction(
            eng::Sequence::create(eng::DelayTime::create(0.0f),
                                  ShakeAction::create(d.m_missShakeTime, d.m_missShakeStrength,
                                                      ShakeAction::kSceneRestPosition, true)));
    }

    // Cut to a whole number so that the clock loses exactly what the display shows: 5.9 would cost
    // and show 5.
    const int penalty = static_cast<int>(d.m_missTimePenalty);
    CTilvGameTimer& timer = CTilvGameTimer::GetInstance();
    // May take the clock below 0; the manager tests for that later in the same step.
    timer.m_time -= static_cast<float>(penalty);
    timer.displayTimeNumber(getPosition(), penalty);
}
