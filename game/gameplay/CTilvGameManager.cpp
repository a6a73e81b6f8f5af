#include "game/gameplay/CTilvGameManager.h"

#include "engine/scene/ParticleSystem.h"
#include "game/app/CTilvDefine.h"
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
