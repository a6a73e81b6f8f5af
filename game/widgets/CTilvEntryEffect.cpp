/*
 * Plays one-shot particle bursts at a position in the parent's space, both kinds going through one
 * shared routine.
 */
#include "game/widgets/CTilvEntryEffect.h"

#include "engine/scene/ParticleSystem.h"
#include "game/settings/CTilvSaveData.h"

void CTilvEntryEffect::bound(eng::Node* parent, const eng::Vec2& position) {
    burst(kBoundParticle, parent, position);
}

eng::ParticleSystem* CTilvEntryEffect::push(eng::Node* parent, const eng::Vec2& position) {
    return burst(kPushParticle, parent, position);
}

// Returns null without a parent, with visual effects switched off, or when the particle system
// cannot be created, so callers must check the result before using it.
eng::ParticleSystem* CTilvEntryEffect::burst(const char* file, eng::Node* parent,
                                             const eng::Vec2& position) {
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
