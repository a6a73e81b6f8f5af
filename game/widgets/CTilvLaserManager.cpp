/*
 * Launches a volley of lasers from a node that waits in the laser layer, fires once and removes
 * itself. The callback draws one random start point, prepares the shared pattern manager with it
 * and then runs entryLaser for index after index. entryLaser has the pattern manager work out that
 * index's control point and hands the finished curve to a new CTilvLaser. The pattern manager
 * holds one volley at a time, so the preparation and the loop belong together in one callback.
 */
#include "game/widgets/CTilvLaserManager.h"

#include "engine/action/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/core/Rand48.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvUtil.h"
#include "game/widgets/CTilvLaser.h"
#include "game/widgets/CTilvLaserPatternManager.h"

namespace {
const char* const kLaserImage = "laser.png";

eng::Node* laserLayer() {
    return CTilvLaser::getLayer();
}

void resetTimeScale() {
    eng::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}
}  // namespace

CTilvLaserManager* CTilvLaserManager::create(float delay, const eng::Vec2& target, int laserCount,
                                             int comboStep, bool slowMotion) {
    auto* manager = new CTilvLaserManager();
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    manager->m_target = target;
    manager->m_laserCount = laserCount;
    manager->m_comboStep = comboStep;
    manager->m_slowMotion = slowMotion;
    // The sequence runs on the manager itself, and RemoveSelf comes last because it takes that
    // node out of the layer.
    manager->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                             eng::CallFuncN::create([manager](eng::Node* node) {
                                                 manager->callbackStartLaser(node, nullptr);
                                             }),
                                             eng::RemoveSelf::create()));
    if (eng::Node* layer = laserLayer()) {
        layer->addChild(manager, 0, kTagLaserManager);
    }
    resetTimeScale();
    // The random tint needs an exact match with the configured step; a higher step gets the fixed
    // blue too.
    CTilvLaser::createLaserBlurColorAnimation(comboStep ==
                                              CTilvDefine::getInstance()->m_laserRandomComboStep);
    return manager;
}

void CTilvLaserManager::callbackStartLaser(eng::Node* /*node*/, void* /*data*/) {
    const CTilvDefine& d = *CTilvDefine::getInstance();
    eng::Rand48& rand = eng::Rand48::shared();
    // The height is drawn before the x, both from the shared generator, so swapping them changes
    // the volley a given seed produces.
    const float y = CTilvUtil::GetScreenRatioPosY((rand.next() & 1) == 1 ? d.m_laserStartHighY
                                                                         : d.m_laserStartLowY);
    const eng::Vec2 start(CTilvUtil::GetScreenRatioPosX(rand.nextUnit()), y);
    CTilvLaserPatternManager::GetInstance().initPattern(m_target, start, m_comboStep);
    for (int j = 0; j < m_laserCount; ++j) {
        // With three lasers, index 0 gets the effects and index 2 the slow motion; a volley of one
        // gets both.
        entryLaser(j == 0, m_slowMotion && j == m_laserCount - 1, j, m_comboStep);
    }
    resetTimeScale();
}

void CTilvLaserManager::entryLaser(bool withEffects, bool slowMotion, int index, int comboStep) {
    const CTilvDefine& d = *CTilvDefine::getInstance();
    CTilvLaserPatternManager& pattern = CTilvLaserPatternManager::GetInstance();
    // Must come before autoMove: it overwrites the one shared control point that getControl
    // returns below.
    pattern.createPattern(index);
    CTilvLaser* laser = CTilvLaser::create(kLaserImage, d.m_laserStroke, d.m_laserMaxPoints);
    if (laser == nullptr) {
        return;
    }
    laser->setColor(eng::Color3B(static_cast<uint8_t>(d.m_laserColorR),
                                 static_cast<uint8_t>(d.m_laserColorG),
                                 static_cast<uint8_t>(d.m_laserColorB)));
    laser->setOpacity(static_cast<uint8_t>(d.m_laserOpacity));
    laser->setDrainInterval(d.m_laserDrainInterval);
    if (eng::Node* layer = laserLayer()) {
        layer->addChild(laser, 0, kTagLaser);
    }
    laser->setComboStep(comboStep);
    // All lasers are created at once and only their flights are staggered: index 0 starts without
    // delay, index 2 after two intervals.
    laser->autoMove(pattern.getTarget(), pattern.getControl(), pattern.getStart(),
                    static_cast<float>(index) * d.m_laserInterval, withEffects, slowMotion);
    laser->setTimeScaleRate(d.m_laserTimeScaleRate);
}

int CTilvLaserManager::getActiveLaserNum() {
    return CTilvLaser::getActiveNum();
}
