#include "game/widgets/ShakeAction.h"

#include "engine/core/Rand48.h"
#include "engine/scene/Node.h"

ShakeAction* ShakeAction::create(float duration, float strength, const eng::Vec2& startPosition,
                                 bool restore) {
    return create(duration, eng::Vec2(strength, strength), startPosition, restore);
}

ShakeAction* ShakeAction::create(float duration, const eng::Vec2& strength,
                                 const eng::Vec2& startPosition, bool restore) {
    auto* action = new ShakeAction(duration, strength, startPosition, restore);
    action->autorelease();
    return action;
}

void ShakeAction::update(float /*t*/) {
    if (!m_target) {
        return;
    }
    // x is drawn first: replays depend on the order of draws.
    auto& random = eng::Rand48::shared();
    const float u1 = random.nextUnit();
    const float u2 = random.nextUnit();
    m_target->setPosition(eng::Vec2(startPosition.x + 2.0f * strength.x * u1 - strength.x,
                                    startPosition.y + 2.0f * strength.y * u2 - strength.y));
}

void ShakeAction::stop() {
    if (m_target && restore) {
        m_target->setPosition(startPosition);
    }
    eng::ActionInterval::stop();
}
