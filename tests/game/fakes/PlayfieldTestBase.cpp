/*
 * Puts a session in play on the circle scene and drives its keypad. SetUp parents the session's
 * own layers to the scene, with z-orders that draw lasers under the keys and enemies above them,
 * and then builds the keys; tapDigit hands a key's own position to the keypad's touch.
 */
#include "tests/game/fakes/PlayfieldTestBase.h"

#include "engine/runtime/Director.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvInputNumber.h"

void PlayfieldTestBase::SetUp() {
    CircleSceneTestBase::SetUp();
    auto& session = CTilvGameManager::GetInstance();
    session.init();
    session.m_state = CTilvGameManager::kGameStateActive;
    scene->addChild(session.m_laserLayer.get(), 10);
    scene->addChild(session.m_numberLayer.get(), 90);
    scene->addChild(session.m_enemyLayer.get(), 100);
    rebuildKeys(true);
}

void PlayfieldTestBase::rebuildKeys(bool withPauseKey) {
    // Emptied first, so keys of an earlier formation are not tapped or counted beside the new
    // ones.
    CTilvGameManager::GetInstance().m_numberLayer->removeAllChildren();
    CTilvInputNumber::GetInstance().init(withPauseKey);
}

bool PlayfieldTestBase::tapDigit(int digit) {
    CTilvCircle* key = CTilvInputNumber::GetInstance().getNode(digit);
    EXPECT_NE(key, nullptr) << "no key " << digit;
    return key != nullptr && CTilvInputNumber::GetInstance().touch(key->getPosition());
}

int PlayfieldTestBase::countKeypadTag(int tag) const {
    int count = 0;
    for (eng::Node* child : CTilvGameManager::GetInstance().m_numberLayer->getChildren()) {
        count += child->getTag() == tag;
    }
    return count;
}
