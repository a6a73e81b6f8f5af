/*
 * Runs a game session as a state machine of idle, start, active and end, and ties the menus,
 * keypad, enemies, score, clock and replay recorder to it. The per-frame step serves the current
 * menu and modal first, then the phase timers, and moves the playfield only while the state is
 * active and not paused. A touch is offered to the modal, then to the menu or the enemies, and
 * last to the keypad. init has to run first: it creates the layers that the playfield code walks
 * and installs the hooks through which the keypad and the enemies call back. The state, the pause
 * flag, the fired flag and the combo pair are shared by all these paths.
 */
#include "game/gameplay/CTilvGameManager.h"

#include <limits>
#include <vector>

#include "engine/core/Rand48.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvUtil.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvEnemy.h"
#include "game/gameplay/CTilvGameTimer.h"
#include "game/gameplay/CTilvLife.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/gameplay/CTilvReplayRecorder.h"
#include "game/gameplay/CTilvScore.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvCircleGroup.h"
#include "game/widgets/CTilvEntryEffect.h"
#include "game/widgets/CTilvInputNumber.h"
#include "game/widgets/CTilvLaser.h"
#include "game/widgets/CTilvLaserManager.h"

CTilvGameManager& CTilvGameManager::GetInstance() {
    static CTilvGameManager manager;
    return manager;
}

// Assigns over the singleton in place, so its address, which the hooks from connectPlayfield
// capture, does not change. The menu routes live outside the object and survive the reset.
void CTilvGameManager::resetForTests() {
    *this = CTilvGameManager();
}

CTilvGameManager::~CTilvGameManager() = default;

// The session opens its screens through these factories. Each route is tested before it is called,
// so an unset one opens no screen while the state change around it still takes place.
CTilvGameManager::MenuRoutes& CTilvGameManager::menuRoutes() {
    static MenuRoutes routes;
    return routes;
}

// A null menu or a missing running scene leaves the current menu untouched. A menu that was
// current before is only replaced in m_currentMenu; it is not taken off the scene here, so it has
// to leave by itself.
void CTilvGameManager::showMenu(CTilvMenuNode* menu) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (menu == nullptr || scene == nullptr) {
        return;
    }
    scene->addChild(menu, CTilvMenuNode::kZOrderMenu);
    m_currentMenu = menu;
    menu->slideIn();
}

void CTilvGameManager::showModal(CTilvModalNode* modal) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (modal == nullptr || scene == nullptr) {
        return;
    }
    scene->addChild(modal, CTilvModalNode::kZOrderModal);
    m_currentModal = modal;
    modal->slideIn();
}

void CTilvGameManager::init() {
    const CTilvDefine* define = CTilvDefine::getInstance();
    m_stateTime = 0.0f;
    m_entryTime = 0.0f;
    m_moveDuration = define->m_enemyMoveDuration;
    m_enemyLayer = eng::Layer::create();
    m_laserLayer = eng::Layer::create();
    m_displayLayer = eng::Layer::create();
    m_numberLayer = eng::Layer::create();
    m_level = 0;
    m_stageIndex = 0;
    m_state = kGameStateIdle;
    m_gameMode = kGameModeTry;
    m_touchInputNumber = 0;
    m_entryColumn = 0;
    m_currentMenu.reset();
    m_currentModal.reset();
    m_isPause = false;
    // A negative value means that no cancel sound is waiting: update counts down only while the
    // value is above zero.
    m_cancelSeTime = -1.0f;
    m_isFired = false;
    m_isBackKey = false;
    resetServerValues();
    connectPlayfield();
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    // Saturates: a count stored at the top of the range stays there instead of wrapping.
    const int playCount = save.getPlayCount();
    save.setPlayCount(playCount < std::numeric_limits<int>::max() ? playCount + 1 : playCount);
}

// Hands out raw pointers to the layers, so it must run after init has created them, and again
// whenever init replaces them.
void CTilvGameManager::connectPlayfield() {
    CTilvInputNumber& keypad = CTilvInputNumber::GetInstance();
    keypad.setLayer(m_numberLayer.get());
    CTilvLaser::setLayer(m_laserLayer.get());
    CTilvScore::GetInstance().setDisplayLayer(m_displayLayer.get());
    CTilvGameTimer::GetInstance().setDisplayLayer(m_displayLayer.get());

    // The flag is read at each call, so the circles notice a tutorial that starts or ends after
    // this wiring.
    const auto tutorialRunning = [] { return CTilvTutorialManager::GetInstance().tutorialRunning; };
    CTilvCircle::hooks().tutorialRunning = tutorialRunning;

    CTilvInputNumber::Hooks& keys = keypad.hooks;
    keys.paused = [this] { return m_isPause; };
    // Any key re-arms the next volley.
    keys.keyTouched = [this] { m_isFired = false; };
    keys.pauseKey = [this] { startPauseMenu(); };
    keys.lesson = [] {
        const CTilvTutorialManager& tutorial = CTilvTutorialManager::GetInstance();
        CTilvInputNumber::Lesson lesson;
        lesson.running = tutorial.tutorialRunning;
        lesson.acceptedKey = tutorial.acceptedKey;
        lesson.clearTapAllowed = tutorial.clearTapAllowed;
        return lesson;
    };
    // Only arms a countdown; update plays the sound when it runs out. A further request before
    // that restarts the wait, and a pause holds it.
    keys.cancelSound = [this] { m_cancelSeTime = CTilvDefine::getInstance()->m_cancelSeDelay; };
    keys.lessonStep = [] { CTilvTutorialManager::GetInstance().runStep(); };

    CTilvEnemy::Hooks& enemies = CTilvEnemy::hooks();
    enemies.gameMode = [this] { return m_gameMode; };
    enemies.practiceMode = [this] { return m_practiceMode; };
    enemies.stageIndex = [this] { return m_stageIndex; };
    // Returns the count after the raise. The first right answer outside an open window gets the
    // count unchanged, because setConbo raises it only within a window.
    enemies.comboRaised = [this] {
        setConbo(CTilvDefine::getInstance()->m_comboTime);
        return m_conbo;
    };
    enemies.comboEnded = [this] { resetConbo(); };
}

void CTilvGameManager::update(float dt, eng::Node* /*scene*/) {
    const CTilvDefine* define = CTilvDefine::getInstance();
    // Sampled once, before the menu runs, so a tutorial that the menu starts or ends during this
    // step reaches the checks below in the next frame.
    const bool tutorial = CTilvTutorialManager::GetInstance().tutorialRunning;
    if (m_currentMenu) {
        // Held for the step: it may hand over and drop the last reference to itself.
        const eng::RefPtr<CTilvMenuNode> menu = m_currentMenu;
        menu->update(dt);
        // Handled only while a menu is current; without one the return to the foreground passes
        // with no advertisement, since the flag is dropped below either way.
        if (m_isForeground) {
            CTilvAd::GetInstance().showInterstitialAd();
            CTilvAd::GetInstance().loadInterstitialAd();
        }
        if (m_state == kGameStateActive && m_isBackKey && !tutorial) {
            // Back on the open pause dialog is its resume choice, never a second dialog.
            if (m_currentModal) {
                const eng::RefPtr<CTilvModalNode> modal = m_currentModal;
                modal->backKey();
            } else if (m_state == kGameStateActive && !m_isPause) {
                // In a replay Back is the pause key's tap, which does the same.
                if (const CTilvCircle* pause =
                        CTilvInputNumber::GetInstance().getNode(CTilvInputNumber::kPauseKey)) {
                    CTilvReplayRecorder::GetInstance().touchDown(pause->getWorldPosition());
                    CTilvReplayRecorder::GetInstance().touchUp(pause->getWorldPosition());
                }
                startPauseMenu();
            }
        }
    }
    // The flags live for one frame, used or not.
    m_isForeground = false;
    m_isBackKey = false;
    // Comes after the Back handling, so a pause dialog opened above gets its first step in this
    // same frame.
    if (m_currentModal) {
        const eng::RefPtr<CTilvModalNode> modal = m_currentModal;
        modal->update(dt);
    }

    // Stands before the pause and state checks, so the life timer runs in menus and during a pause
    // too.
    CTilvLife::GetInstance().updateTimer();

    m_stateTime += dt;
    // startActiveGame switches the state at once, so the rest of this step already plays the first
    // active frame with the full dt.
    if (m_state == kGameStateStart && m_stateTime > define->m_startPhaseTime) {
        startActiveGame();
    }
    // m_stateTime was set to zero by toEndActiveGame, so this measures the clearing phase alone
    // and not the length of the game.
    if (m_state == kGameStateEnd && m_stateTime > define->m_endPhaseTime) {
        endActiveGame();
    }
    if (tutorial) {
        CTilvTutorialManager::GetInstance().update(dt);
    }
    // Awards of the last answers still count up while the field clears.
    if (m_state == kGameStateEnd) {
        CTilvScore::GetInstance().update(dt);
    }
    // Everything below is play and stands still in a pause; the menu, modal, life and phase work
    // above does not.
    if (m_state != kGameStateActive || m_isPause) {
        return;
    }
    if (m_cancelSeTime > 0.0f) {
        m_cancelSeTime -= dt;
        if (m_cancelSeTime < 0.0f) {
            CTilvSound::GetInstance().playSeCancel();
        }
    }
    CTilvQuestion::GetInstance().updateQuestionLevelCheck(dt, m_gameMode, m_practiceMode, m_level,
                                                          m_stageIndex);
    m_conboTime -= dt;
    // In a tutorial the count is kept after the window has run out, but the time goes on below
    // zero, so setConbo still opens a new window before it raises the count again.
    if (m_conboTime < 0.0f && !tutorial) {
        m_conboTime = 0.0f;
        m_conbo = 0;
    }
    // Playfield: entries, the score count-up, keypad contact, then the clock.
    updateEnemyEntry(dt);
    CTilvScore::GetInstance().update(dt);
    updateEnemyAndInputNumberHitCheck();
    CTilvGameTimer::GetInstance().update(dt);
    // Moving to the end state makes the next step return before this test, so the end phase begins
    // only once for a game.
    if (CTilvGameTimer::GetInstance().m_time <= 0.0f) {
        toEndActiveGame(false);
    }
}

void CTilvGameManager::touchEnded(const eng::Vec2& position) {
    CTilvReplayRecorder::GetInstance().touchUp(position);
}

// Needs a life: with none left, neither the state nor the menu changes. The recorder begins before
// the set-up, so the keypad, clock, score and question preparation that follows already belongs to
// the game it covers.
void CTilvGameManager::toStart() {
    CTilvLife& life = CTilvLife::GetInstance();
    if (life.getLife() == 0) {
        return;
    }
    // A Try game plays from a seed of its own, so that it can be replayed.
    if (m_gameMode == kGameModeTry && m_state == kGameStateIdle &&
        !CTilvTutorialManager::GetInstance().tutorialRunning) {
        CTilvReplayRecorder::GetInstance().beginGame();
    }
    toStartActiveGame();
    if (menuRoutes().startMenu) {
        showMenu(menuRoutes().startMenu());
    }
    life.addLife(-1);
}

// Acts only from idle, so a repeated call cannot set up a running game again. The state changes
// last, when the keypad, clock, score, combo and question level are ready.
void CTilvGameManager::toStartActiveGame() {
    if (m_state != kGameStateIdle) {
        return;
    }
    m_stateTime = 0.0f;
    // Playfield: the keys drop in, the clock and the score start afresh.
    CTilvInputNumber::GetInstance().init(true);
    // The keypad is initialised first because the slide finds its keys by tag on the number layer.
    // The tag range is the same one that isKeypadTag accepts and includes the pause key.
    slide(false, m_numberLayer.get(), kTagNumberFirst, kTagNumberPause, 0.0f, false);
    CTilvGameTimer::GetInstance().init();
    CTilvScore::GetInstance().init();
    m_conboTime = 0.0f;
    m_conbo = 0;
    CTilvQuestion::GetInstance().initQuestionLevel(m_gameMode, m_practiceMode, m_level,
                                                   m_stageIndex);
    m_isFired = false;
    m_state = kGameStateStart;
}

void CTilvGameManager::startActiveGame() {
    if (m_state != kGameStateStart) {
        return;
    }
    m_stateTime = 0.0f;
    CTilvReplayRecorder::GetInstance().playBegins();
    m_state = kGameStateActive;
}

// With force the state check is skipped and the end phase starts from whatever state the session
// is in. The screen does not change to the results here: update waits for m_endPhaseTime and then
// calls endActiveGame.
void CTilvGameManager::toEndActiveGame(bool force) {
    if (!force && m_state != kGameStateActive) {
        return;
    }
    m_stateTime = 0.0f;
    // Playfield: the entry goes, the keys and every enemy fall out.
    CTilvInputNumber::GetInstance().finish();
    slide(true, m_numberLayer.get(), kTagNumberFirst, kTagNumberPause, 0.0f, true);
    slide(true, m_enemyLayer.get(), kTagEnemy, kTagEnemy, 0.0f, true);
    CTilvSound::GetInstance().setActionPitchDownBgm();
    m_state = kGameStateEnd;
}

// Reaches idle before the results menu is created, so that menu already meets an idle session.
void CTilvGameManager::endActiveGame() {
    if (m_state != kGameStateEnd) {
        return;
    }
    m_stateTime = 0.0f;
    // Playfield: the clock and the score leave with the game.
    m_displayLayer->removeChildByTag(kTagTimer);
    CTilvScore::GetInstance().leaveDisplay();
    m_state = kGameStateIdle;
    // The score is read after leaveDisplay, so that call has to leave m_score as it is.
    CTilvReplayRecorder::GetInstance().endGame(CTilvScore::GetInstance().m_score);
    if (!CTilvTutorialManager::GetInstance().tutorialRunning && menuRoutes().gameOverMenu) {
        // The results menu puts the session into idle itself; it is idle already.
        showMenu(menuRoutes().gameOverMenu());
    }
}

// The count rises only when the previous window is still open, so the first right answer merely
// opens one. From count 0 with no window, the first answer leaves 0 and the second, given in time,
// makes 1. At m_conboMax the count stays, but the window is still renewed.
void CTilvGameManager::setConbo(float window) {
    if (m_conboTime > 0.0f && m_conbo < CTilvDefine::getInstance()->m_conboMax) {
        ++m_conbo;
    }
    m_conboTime = window;
}

// Closing the window matters as much as clearing the count: otherwise the next right answer would
// count as a continuation and raise it to 1 at once.
void CTilvGameManager::resetConbo() {
    m_conboTime = 0.0f;
    m_conbo = 0;
}

void CTilvGameManager::entryBoundEffect(eng::Node* parent, const eng::Vec2& position) {
    CTilvEntryEffect::bound(parent, position);
}

eng::ParticleSystem* CTilvGameManager::entryPushEffect(eng::Node* parent,
                                                       const eng::Vec2& position) {
    return CTilvEntryEffect::push(parent, position);
}

// True only when this call unlocks the achievement. The saved mark is what keeps later calls for
// the same index from posting it again.
bool CTilvGameManager::checkAchievements(int index) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    if (save.getAchievementsEnable(index)) {
        return false;
    }
    CTilvCommonNative::postAchievement(index, 100);
    save.setAchievementsEnable(index);
    return true;
}

// The pause and tutorial modals must go on working while the field stands still. _setPauseSub
// stops at such a node, so its whole subtree is left out as well.
bool CTilvGameManager::isPauseTargetTag(int tag) {
    return tag != kTagModalPause && tag != kTagModalTutorial;
}

// ---- Playfield: touches on the field and the keypad, enemies, keypad contact, pause ----

namespace {

bool tutorialRunning() {
    return CTilvTutorialManager::GetInstance().tutorialRunning;
}

bool isKeypadTag(int tag) {
    return tag >= CTilvGameManager::kTagNumberFirst && tag <= CTilvGameManager::kTagNumberPause;
}

// The whole enemies of the layer, in child order.
template <typename Fn>
void forEachEnemy(eng::Node* layer, Fn fn) {
    if (layer == nullptr) {
        return;
    }
    // Walks a copy of the list, so a child that fn takes off the layer does not upset the loop.
    // The entries are raw pointers, so fn must not free an enemy that is still to come.
    const std::vector<eng::Node*> children = layer->getChildren();
    for (eng::Node* child : children) {
        // Only the tag and the type are tested. An enemy with m_isBreak set is passed on too while
        // it bears the tag, so callers to whom that matters test it themselves.
        if (child->getTag() != CTilvGameManager::kTagEnemy) {
            continue;
        }
        if (auto* enemy = dynamic_cast<CTilvEnemy*>(child)) {
            fn(enemy);
        }
    }
}

}  // namespace

// Returns true when the touch is used up. The recorder gets the position before any early return,
// so taps on dialogs and menus are handed to it as well as shots and keys.
bool CTilvGameManager::touchBegan(const eng::Vec2& position) {
    CTilvReplayRecorder::GetInstance().touchDown(position);
    if (m_currentModal) {
        // Held: the hit may close the modal and drop the last reference to it.
        const eng::RefPtr<CTilvModalNode> modal = m_currentModal;
        if (modal->hitCheck(position) != nullptr) {
            return true;
        }
    }
    if (CTilvModalNode::getBackgroundTouchDisableModal()) {
        return true;
    }
    // Outside active play a touch belongs to the menu. A miss skips the menu's start only in idle,
    // not in the start or end phase.
    if (m_state != kGameStateActive) {
        if (m_currentMenu) {
            const eng::RefPtr<CTilvMenuNode> menu = m_currentMenu;
            if (menu->hitCheck(position) == nullptr && m_state == kGameStateIdle) {
                menu->skipStart();
            }
        }
        return false;
    }
    if (m_isPause) {
        return true;
    }
    const CTilvDefine* define = CTilvDefine::getInstance();
    CTilvInputNumber& keypad = CTilvInputNumber::GetInstance();
    // Taken before the keypad sees this touch, so a shot carries the number as it stood when the
    // finger came down.
    m_touchInputNumber = keypad.inputNumber;

    bool nearest = false;
    float scale = 1.0f;
    // Aiming is eased only when the setting is on, the touch is high enough and some unbroken
    // enemy has the typed number as its answer. A wrong number therefore gets no larger touch
    // area.
    if (CTilvSaveData::GetInstance().getAutoAjust0Enable() &&
        position.y >= CTilvUtil::GetScreenRatioPosY(define->m_autoAjustTouchAreaY) &&
        checkEnemysAnser(m_touchInputNumber)) {
        nearest = true;
        scale = define->m_autoAjustTouchScale;
    }

    // Keys take precedence over enemies: a touch on a key never shoots, even where an enemy
    // overlaps it.
    if (!isTouchInputNumber(position)) {
        if (CTilvEnemy* target =
                updateEnemyHitCheck(m_touchInputNumber, position, scale, nearest)) {
            // Blocks a second volley until a key is touched. A further tap on an enemy before that
            // finds no target and goes on to the keypad.
            m_isFired = true;
            // Correctness is judged by the target's own m_inputNumber rather than the typed
            // number, because updateEnemyHitCheck may have swapped in the neighbour reading.
            CTilvLaserManager::create(0.0f, target->getPosition(), m_conbo + 1, m_conbo,
                                      target->checkAnswer(target->m_inputNumber));
            keypad.clear();
            keypad.clearDisplay(false);
            return true;
        }
    }
    // Reached by touches on keys and also by those that hit no enemy; the keypad decides what to
    // do with either.
    keypad.touch(position);
    return true;
}

bool CTilvGameManager::typeInputNumberKey(int key) {
    // A key is a tap of its circle, which a dialog over the game would take; the tutorial's
    // panel is no such dialog: its stages are played on the keys around it.
    const bool dialogOver = m_currentModal && m_currentModal->getTag() != kTagModalTutorial;
    if (m_state != kGameStateActive || dialogOver) {
        return false;
    }
    // The centre of a key lies inside no other key's touch box and beyond the neighbour
    // radius, so the tap types exactly this key (and the pause key there resumes a pause).
    const CTilvCircle* circle = CTilvInputNumber::GetInstance().getNode(key);
    if (circle == nullptr) {
        return false;
    }
    // A replay knows only touches: the key goes down in it as a tap of its centre.
    const eng::Vec2 centre = circle->getWorldPosition();
    const bool taken = touchBegan(centre);
    CTilvReplayRecorder::GetInstance().touchUp(centre);
    return taken;
}

bool CTilvGameManager::isTouchInputNumber(const eng::Vec2& position) const {
    for (eng::Node* child : m_numberLayer->getChildren()) {
        auto* key = dynamic_cast<CTilvCircle*>(child);
        // Keys are tested at scale 1, without the widening that enemies get, so the key area does
        // not grow over the field.
        if (key != nullptr && isKeypadTag(child->getTag()) && key->isHit(position, 1.0f)) {
            return true;
        }
    }
    return false;
}

bool CTilvGameManager::checkEnemysAnser(int n) const {
    bool found = false;
    forEachEnemy(m_enemyLayer.get(), [&](CTilvEnemy* enemy) {
        found = found || (!enemy->m_isBreak && enemy->checkAnswer(n));
    });
    return found;
}

// Picks the enemy under the touch, stores the number on it and starts its reaction. Null means
// that no volley was fired: the tutorial forbids it, the last volley has not been re-armed, or
// nothing was hit.
CTilvEnemy* CTilvGameManager::updateEnemyHitCheck(int n, const eng::Vec2& position, float scale,
                                                  bool nearest) {
    const CTilvTutorialManager& tutorial = CTilvTutorialManager::GetInstance();
    if (tutorial.tutorialRunning && !tutorial.enemiesHittable) {
        return nullptr;
    }
    if (m_isFired) {
        return nullptr;
    }
    const CTilvDefine* define = CTilvDefine::getInstance();
    // An answered enemy takes no second volley in its last moments: it would be answered
    // (and scored) twice, or swallow the answer meant for the enemy behind it.
    CTilvEnemy* target = _isHit(position, define->m_enemyTouchScale * scale, nearest, n, true);
    if (target == nullptr) {
        return nullptr;
    }
    if (CTilvSaveData::GetInstance().getAutoAjust1Enable()) {
        // The neighbour reading forgives a digit tapped near the edge of the next key.
        CTilvInputNumber& keypad = CTilvInputNumber::GetInstance();
        const int s = keypad.inputSubNumber;
        // The second reading is tried only when the first is wrong and the two differ. With 12
        // typed, 13 as the neighbour reading and a tapped enemy whose answer is 13, the first test
        // fails, the new search returns that enemy, and 13 is shown and shot. If the second
        // reading is wrong too, the first target and number stand.
        if (!target->checkAnswer(n) && n != s) {
            CTilvEnemy* other =
                _isHit(position, define->m_enemyTouchScale * define->m_autoAjustSubScale, nearest,
                       s, true);
            if (other != nullptr && other->checkAnswer(s)) {
                keypad.updateDisplayInputNumber(s, false);
                target = other;
                n = s;
            }
        }
    }
    // Must be set before hit, which is not given the number. A nonzero value also takes the enemy
    // out of the unshot count that paces new entries.
    target->m_inputNumber = n;
    target->hit(define->m_hitReactionTime, 0);
    return target;
}

// Without nearest, the first enemy in child order that contains the point is returned. With it, an
// enemy whose answer is n wins as soon as it is met, and otherwise the closest one does. For wrong
// answers at distances 30 and 10 the second is chosen; if the one at 30 has the right answer, it
// is returned instead.
CTilvEnemy* CTilvGameManager::_isHit(const eng::Vec2& position, float scale, bool nearest, int n,
                                     bool wholeOnly) const {
    // A paused field has no enemies to touch.
    if (m_isPause) {
        return nullptr;
    }
    CTilvEnemy* closest = nullptr;
    float closestDistance = 0.0f;
    for (eng::Node* child : m_enemyLayer->getChildren()) {
        auto* enemy = dynamic_cast<CTilvEnemy*>(child);
        if (enemy == nullptr || child->getTag() != kTagEnemy || (wholeOnly && enemy->m_isBreak) ||
            !enemy->isHit(position, scale)) {
            continue;
        }
        if (!nearest || enemy->checkAnswer(n)) {
            return enemy;
        }
        const float distance = CTilvUtil::GetPos2Dist(position, enemy->getPosition());
        if (closest == nullptr || distance < closestDistance) {
            closest = enemy;
            closestDistance = distance;
        }
    }
    return closest;
}

int CTilvGameManager::getEnemyNum(bool unshotOnly) const {
    int count = 0;
    forEachEnemy(m_enemyLayer.get(), [&](CTilvEnemy* enemy) {
        if (!unshotOnly || enemy->m_inputNumber == 0) {
            ++count;
        }
    });
    return count;
}

// A countdown paces the entries, and it is cut to zero when no unshot enemy is left or the answer
// is already typed. The shots still on their way do not hold back new enemies, because only unshot
// ones are counted.
void CTilvGameManager::updateEnemyEntry(float dt) {
    if (tutorialRunning()) {
        return;
    }
    const CTilvDefine* define = CTilvDefine::getInstance();
    const int unshot = getEnemyNum(true);
    if (unshot == 0) {
        m_entryTime = 0.0f;
    }
    // The player has the answer ready for the last enemy: the next one comes at once.
    if (unshot <= 1) {
        const int typed = CTilvInputNumber::GetInstance().getInputNumber();
        bool answered = false;
        forEachEnemy(m_enemyLayer.get(),
                     [&](CTilvEnemy* enemy) { answered = answered || enemy->checkAnswer(typed); });
        if (answered) {
            m_entryTime = 0.0f;
        }
    }
    // A countdown just cut to 0 turns negative here, for example to -0.016 with a dt of 0.016, and
    // so lets an enemy in during this very step.
    m_entryTime -= dt;
    // With the field full the countdown is not restarted and sinks further below zero, so the next
    // enemy enters as soon as a place is free.
    if (unshot >= static_cast<int>(define->m_enemyMaxNum) || m_entryTime >= 0.0f) {
        return;
    }
    // Restarted before the place is known: if no free column is found, the next attempt normally
    // waits a whole interval.
    m_entryTime = define->m_enemyEntryInterval;
    const eng::Vec2 point = getEnemyPos();
    if (CTilvUtil::fzf(point.x) && CTilvUtil::fzf(point.y)) {
        return;
    }
    if (CTilvEnemy* enemy = CTilvEnemy::create(point, m_level, m_moveDuration)) {
        m_enemyLayer->addChild(enemy);
    }
}

// Tries random columns until one has no enemy near the entry point, and returns the zero vector
// when m_enemyEntryTryNum attempts have failed. updateEnemyEntry takes that vector to mean no
// entry.
eng::Vec2 CTilvGameManager::getEnemyPos() {
    const CTilvDefine* define = CTilvDefine::getInstance();
    const bool singleHand =
        CTilvSaveData::GetInstance().getSingleHandEnable() && !tutorialRunning();
    const float y = CTilvUtil::GetScreenRatioPosY(singleHand ? define->m_enemyEntryHeightSingleHand
                                                             : define->m_enemyEntryHeight);
    for (int i = 0; i < define->m_enemyEntryTryNum; ++i) {
        // Columns count from 1, so no enemy enters on the left edge. With 5 columns a draw of 12
        // gives 12 % 5 + 1 = 3, and x is 3 column steps of the screen width. Each attempt uses one
        // number of the shared generator, so a changed number of draws shifts everything drawn
        // later.
        const int column =
            static_cast<int>(eng::Rand48::shared().next() % define->m_enemyEntryColumnNum) + 1;
        const eng::Vec2 point(CTilvUtil::GetScreenRatioPosX(static_cast<float>(column) *
                                                            define->m_enemyEntryColumnStep),
                              y);
        if (_isHit(point, define->m_enemyEntrySpacing, false, 0) == nullptr) {
            m_entryColumn = column;
            return point;
        }
    }
    return eng::Vec2();
}

// Enters an enemy of level 0 on request, outside the countdown, since updateEnemyEntry does
// nothing during a tutorial.
void CTilvGameManager::entryTutorialEnemy() {
    if (CTilvEnemy* enemy = CTilvEnemy::create(getEnemyPos(), 0, m_moveDuration)) {
        m_enemyLayer->addChild(enemy);
    }
}

// Marks at most count unbroken enemies, the first ones in child order; a count of zero or less
// marks none.
void CTilvGameManager::setArrow(kArrowDirection direction, int count) {
    int left = count;
    forEachEnemy(m_enemyLayer.get(), [&](CTilvEnemy* enemy) {
        if (left > 0 && !enemy->m_isBreak) {
            enemy->setMenuArrow(CTilvCircle::kArrowImage, direction);
            --left;
        }
    });
}

void CTilvGameManager::clearArrow() {
    forEachEnemy(m_enemyLayer.get(), [](CTilvEnemy* enemy) { enemy->stopMenuArrow(); });
}

// Treats each unbroken enemy as a circle and shatters it when it reaches a key. The m_isBreak test
// keeps an enemy that is already broken from being charged for the contact.
void CTilvGameManager::updateEnemyAndInputNumberHitCheck() {
    const CTilvDefine* define = CTilvDefine::getInstance();
    forEachEnemy(m_enemyLayer.get(), [&](CTilvEnemy* enemy) {
        if (enemy->m_isBreak || enemy->getSprite() == nullptr) {
            return;
        }
        const float width = enemy->getSprite()->getContentSize().width;
        // Half the scaled width: a sprite 100 wide with a base scale of 0.5 and a contact scale of
        // 0.8 gives a radius of 20.
        const float radius = width * enemy->baseScale * define->m_enemyContactScale * 0.5f;
        if (hitCheckInputNumber(enemy->getPosition(), radius)) {
            enemy->breakHit();
        }
    });
}

bool CTilvGameManager::hitCheckInputNumber(const eng::Vec2& position, float radius) const {
    const CTilvDefine* define = CTilvDefine::getInstance();
    for (eng::Node* child : m_numberLayer->getChildren()) {
        auto* key = dynamic_cast<CTilvCircle*>(child);
        // A key still sliding in or out cannot be touched by an enemy.
        if (key == nullptr || !isKeypadTag(child->getTag()) || key->getSprite() == nullptr ||
            key->getActionByTag(CTilvCircle::kActionTagSlide) != nullptr) {
            continue;
        }
        // Two circles touch when their centres are closer than the sum of their radii. A key
        // radius of 36 and an enemy radius of 20 make 56, and a distance of exactly 56 is no
        // contact yet. Both positions are relative to their own layers, so the layers must share
        // one origin and scale.
        const float reach = key->getSprite()->getContentSize().width * key->baseScale *
                                define->m_numberContactScale * 0.5f +
                            radius;
        if (CTilvUtil::GetPos2Dist(position, key->getPosition()) < reach) {
            return true;
        }
    }
    return false;
}

void CTilvGameManager::slide(bool out, eng::Node* parent, int tagFrom, int tagTo, float delay,
                             bool bounce) {
    CTilvCircleGroup::slide(out, parent, tagFrom, tagTo, delay, bounce);
}

void CTilvGameManager::startPauseMenu() {
    // One dialog at a time: a second would flip the pause off beneath the first.
    if (m_isPause || m_currentModal || m_state != kGameStateActive) {
        return;
    }
    // setPause ignores its argument and toggles, so this call pauses only because m_isPause was
    // found false above. It comes before showModal, so the new dialog is not yet in the tree that
    // gets paused.
    setPause(false);
    if (menuRoutes().pauseModal) {
        showModal(menuRoutes().pauseModal());
    }
}

// Flips the pause whatever is passed, so callers must check m_isPause first; two calls cancel each
// other out. Without a running scene the flag and the music still change, but no node is paused or
// resumed.
void CTilvGameManager::setPause(bool /*pause*/) {
    const bool wasPaused = m_isPause;
    m_isPause = !m_isPause;
    if (wasPaused) {
        CTilvSound::GetInstance().resumeBgm();
    } else {
        CTilvSound::GetInstance().pauseBgm();
    }
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    const std::vector<eng::Node*> children = scene->getChildren();
    for (eng::Node* child : children) {
        _setPauseSub(child);
    }
    // The main layer's step keeps running the pause dialog.
    if (m_isPause) {
        // Has to follow the walk, which has just paused this layer along with the rest.
        if (eng::Node* mainLayer = scene->getChildByTag(kTagMainLayer)) {
            mainLayer->resume();
        }
    }
}

// Applies the current m_isPause to a node and then to its descendants, so the flag must be flipped
// before the walk starts.
void CTilvGameManager::_setPauseSub(eng::Node* node) {
    if (!isPauseTargetTag(node->getTag())) {
        return;
    }
    if (m_isPause) {
        node->pause();
    } else {
        node->resume();
    }
    // Questions and digits must not be read while the game stands still.
    if (node->getTag() == kTagCircleLabel) {
        // Resuming shows every such label it reaches, whatever its visibility was before the
        // pause, so a label hidden for another reason would reappear.
        node->setVisible(!m_isPause);
    }
    const std::vector<eng::Node*> children = node->getChildren();
    for (eng::Node* child : children) {
        _setPauseSub(child);
    }
}

// ---- end of the playfield block ----
