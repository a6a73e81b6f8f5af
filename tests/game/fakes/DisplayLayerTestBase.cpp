/*
 * Puts the session's display layer into the circle scene and lets a test hook a step into its
 * frames.
 */
#include "tests/game/fakes/DisplayLayerTestBase.h"

#include <utility>

#include "game/gameplay/CTilvGameManager.h"

namespace {
const char* const kStepKey = "playStep";
constexpr int kDisplayLayerZ = 110;
}  // namespace

void DisplayLayerTestBase::SetUp() {
    CircleSceneTestBase::SetUp();
    auto& session = CTilvGameManager::GetInstance();
    session.init();
    scene->addChild(session.m_displayLayer.get(), kDisplayLayerZ);
}

void DisplayLayerTestBase::stepEveryFrame(std::function<void(float)> step) {
    // An interval of 0 makes the scheduler call the step in every frame.
    scene->schedule(std::move(step), 0.0f, kStepKey);
}

eng::Node* DisplayLayerTestBase::displayChild(int tag) const {
    return CTilvGameManager::GetInstance().m_displayLayer->getChildByTag(tag);
}
