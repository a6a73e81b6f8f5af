#include "game/gameplay/CTilvGameManager.h"

#include "engine/scene/ParticleSystem.h"
#include "game/app/CTilvDefine.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvLife.h"
#include "game/gameplay/CTilvQuestion.h"
#include "game/menus/CTilvTutorialManager.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/settings/CTilvSaveData.h"

namespace {
constexpr const char* kBoundParticle = "circleBound.plist";
constexpr const char* kPushParticle = "particle03.plist";

// A one-shot burst that removes itself when its particles are gone; nothing
// while visual effects are off.
eng::ParticleSystem* entryEffect(const char* file, eng::Node* parent, const eng::Vec2& position) {
    if (!parent || !CTilvSaveData::GetInstance().getVfxEnable()) {
        return nullptr;
    }
    auto* effect = eng::ParticleSystem::create(file);
    if (!effect) {
        return nullptr;
    }
    effect->setPosition(position);
    parent->addChild(effect);
    effect->resetSystem();
    effect->setVisible(true);
    effect->setAutoRemoveOnFinish(true);
    return effect;
}
}  // namespace

CTilvGameManager& CTilvGameManager::GetInstance() {
    static CTilvGameManager manager;
    return manager;
}

CTilvGameManager::~CTilvGameManager() = default;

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
    m_cancelSeTime = -1.0f;
    m_isFired = false;
    m_isBackKey = false;
    resetServerValues();
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    save.setPlayCount(save.getPlayCount() + 1);
}

void CTilvGameManager::update(float dt, eng::Node* /*scene*/) {
    const CTilvDefine* define = CTilvDefine::getInstance();
    const bool tutorial = CTilvTutorialManager::GetInstance().tutorialRunning;
    if (m_currentMenu && m_isForeground) {
        CTilvAd::GetInstance().showInterstitialAd();
        CTilvAd::GetInstance().loadInterstitialAd();
    }
    // The flags live for one frame, used or not.
    m_isForeground = false;
    m_isBackKey = false;

    CTilvLife::GetInstance().updateTimer();

    m_stateTime += dt;
    if (m_state == kGameStateStart && m_stateTime > define->m_startPhaseTime) {
        startActiveGame();
    }
    if (m_state == kGameStateEnd && m_stateTime > define->m_endPhaseTime) {
        endActiveGame();
    }
    if (m_state != kGameStateActive || m_isPause) {
        return;
    }
    if (m_cancelSeTime > 0.0f) {
        m_cancelSeTime -= dt;
        if (m_cancelSeTime < 0.0f) {
            CTilvSound::GetInstance().playSeCancel();
        }
    }
    CTilvQuestion::GetInstance().updateQuestionLevelCheck(dt);
    m_conboTime -= dt;
    if (m_conboTime < 0.0f && !tutorial) {
        m_conboTime = 0.0f;
        m_conbo = 0;
    }
}

bool CTilvGameManager::touchBegan(const eng::Vec2& /*position*/) {
    // Menus, the keypad and the enemy field take their touches here as they join.
    return false;
}

void CTilvGameManager::touchEnded(const eng::Vec2& /*position*/) {}

void CTilvGameManager::toStartActiveGame() {
    if (m_state != kGameStateIdle) {
        return;
    }
    m_stateTime = 0.0f;
    m_conboTime = 0.0f;
    m_conbo = 0;
    CTilvQuestion::GetInstance().initQuestionLevel();
    m_isFired = false;
    m_state = kGameStateStart;
}

void CTilvGameManager::startActiveGame() {
    if (m_state != kGameStateStart) {
        return;
    }
    m_stateTime = 0.0f;
    m_state = kGameStateActive;
}

void CTilvGameManager::toEndActiveGame(bool force) {
    if (!force && m_state != kGameStateActive) {
        return;
    }
    m_stateTime = 0.0f;
    CTilvSound::GetInstance().setActionPitchDownBgm();
    m_state = kGameStateEnd;
}

void CTilvGameManager::endActiveGame() {
    if (m_state != kGameStateEnd) {
        return;
    }
    m_stateTime = 0.0f;
    m_state = kGameStateIdle;
}

void CTilvGameManager::setConbo(float window) {
    if (m_conboTime > 0.0f && m_conbo < CTilvDefine::getInstance()->m_conboMax) {
        ++m_conbo;
    }
    m_conboTime = window;
}

void CTilvGameManager::resetConbo() {
    m_conboTime = 0.0f;
    m_conbo = 0;
}

void CTilvGameManager::entryBoundEffect(eng::Node* parent, const eng::Vec2& position) {
    entryEffect(kBoundParticle, parent, position);
}

eng::ParticleSystem* CTilvGameManager::entryPushEffect(eng::Node* parent,
                                                       const eng::Vec2& position) {
    return entryEffect(kPushParticle, parent, position);
}

eng::Color3B CTilvGameManager::getColor(kPracticeMode mode) {
    switch (mode) {
        case kPracticeModeAdd:
            return {255, 215, 0};
        case kPracticeModeSub:
            return {0, 191, 255};
        case kPracticeModeMul:
            return {0, 255, 127};
        case kPracticeModeDiv:
            return {238, 130, 238};
    }
    return {255, 255, 255};
}

bool CTilvGameManager::checkAchievements(int index) {
    CTilvSaveData& save = CTilvSaveData::GetInstance();
    if (save.getAchievementsEnable(index)) {
        return false;
    }
    CTilvCommonNative::postAchievement(index, 100);
    save.setAchievementsEnable(index);
    return true;
}

bool CTilvGameManager::isPauseTargetTag(int tag) {
    return tag != kTagModalPause && tag != kTagModalTutorial;
}
