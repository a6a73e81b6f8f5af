#include "game/widgets/ShakeAction.h"

#include <algorithm>
#include <vector>

#include "engine/core/Rand48.h"
#include "engine/scene/Node.h"

namespace {
// The shakes that are moving a node now, oldest first (main thread only). Never
// destroyed: a shake may be released by another object's destructor at exit.
std::vector<ShakeAction*>& runningShakes() {
    static auto* shakes = new std::vector<ShakeAction*>();
    return *shakes;
}

void forget(ShakeAction* shake) {
    auto& shakes = runningShakes();
    shakes.erase(std::remove(shakes.begin(), shakes.end(), shake), shakes.end());
}
}  // namespace

const eng::Vec2 ShakeAction::kSceneRestPosition(0.0f, 0.0f);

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

ShakeAction::~ShakeAction() {
    forget(this);
}

void ShakeAction::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    forget(this);  // a repeated shake starts again
    for (const ShakeAction* other : runningShakes()) {
        if (other->getTarget() == target) {
            startPosition = other->startPosition;
            break;
        }
    }
    runningShakes().push_back(this);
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
    forget(this);
    if (m_target && restore) {
        m_target->setPosition(startPosition);
    }
    eng::ActionInterval::stop();
}
