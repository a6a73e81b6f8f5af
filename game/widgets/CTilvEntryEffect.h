#pragma once

#include "engine/core/Vec2.h"

namespace eng {
class Node;
class ParticleSystem;
}  // namespace eng

// The two one-shot particle bursts that circles, keys and the typed number
// show: a landing bounce and a push. Each removes itself when its particles are
// gone, and neither appears while visual effects are off.
class CTilvEntryEffect {
public:
    static constexpr const char* kBoundParticle = "circleBound.plist";
    static constexpr const char* kPushParticle = "particle03.plist";

    // A landing burst at `position` in `parent`.
    static void bound(eng::Node* parent, const eng::Vec2& position);
    // A push burst at `position` in `parent`; null while visual effects are off.
    static eng::ParticleSystem* push(eng::Node* parent, const eng::Vec2& position);

private:
    static eng::ParticleSystem* burst(const char* file, eng::Node* parent,
                                      const eng::Vec2& position);
};
