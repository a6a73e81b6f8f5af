/*
 * Builds the action chains from nested engine actions and hands them back unstarted. No state is
 * kept between calls, so the caller has to run each result on a node. The loops aim at absolute
 * opacities, scales and positions, so repeating them adds no drift.
 */
#include "game/widgets/CTilvCircleActions.h"

#include "engine/action/EaseSineInOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"

namespace {
// Clamps before narrowing, because a bare cast would wrap: 256 would become 0 and -1 would become
// 255.
uint8_t toOpacity(int value) {
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

eng::ActionInterval* scaleEased(float duration, float scale) {
    return eng::EaseSineInOut::create(eng::ScaleTo::create(duration, scale));
}
}  // namespace

eng::RepeatForever* CTilvCircleActions::breathe(int opacityA, int opacityB, float halfTime) {
    return eng::RepeatForever::create(eng::Sequence::create(
        {eng::EaseSineInOut::create(eng::FadeTo::create(halfTime, toOpacity(opacityA))),
         eng::EaseSineInOut::create(eng::FadeTo::create(halfTime, toOpacity(opacityB)))}));
}

eng::RepeatForever* CTilvCircleActions::beat(float first, float second, float halfTime) {
    return eng::RepeatForever::create(
        eng::Sequence::create({scaleEased(halfTime, first), scaleEased(halfTime, second)}));
}

// With base 2, scaleA 1.1 and scaleB 0.9 the disc goes to 2.2 and 1.8 over timeA each, then to the
// same two scales over timeB each; a round lasts 2 * (timeA + timeB).
eng::RepeatForever* CTilvCircleActions::discBeat(float base, float scaleA, float scaleB,
                                                 float timeA, float timeB) {
    return eng::RepeatForever::create(eng::Sequence::create(
        {scaleEased(timeA, base * scaleA), scaleEased(timeA, base * scaleB),
         scaleEased(timeB, base * scaleA), scaleEased(timeB, base * scaleB)}));
}

eng::RepeatForever* CTilvCircleActions::bob(const eng::Vec2& start, const eng::Vec2& target,
                                            float halfTime) {
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::EaseSineInOut::create(eng::MoveTo::create(halfTime, target)),
                               eng::EaseSineInOut::create(eng::MoveTo::create(halfTime, start))}));
}

eng::Sequence* CTilvCircleActions::bothThenRemove(eng::ActionInterval* a, eng::ActionInterval* b,
                                                  bool eased) {
    if (eased) {
        a = eng::EaseSineInOut::create(a);
        b = eng::EaseSineInOut::create(b);
    }
    // The removal is a sequence step after the spawn, so the node stays until the longer of the
    // two actions has ended.
    return eng::Sequence::create({eng::Spawn::create({a, b}), eng::RemoveSelf::create()});
}
