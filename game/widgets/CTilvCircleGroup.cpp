/*
 * Staggers the slides of a parent's tagged children by passing each circle a growing delay, so
 * nothing here waits or schedules.
 */
#include "game/widgets/CTilvCircleGroup.h"

#include <vector>

#include "engine/scene/Node.h"
#include "game/app/CTilvDefine.h"
#include "game/widgets/CTilvCircle.h"
#include "game/widgets/CTilvEntryEffect.h"

void CTilvCircleGroup::slide(bool out, eng::Node* parent, int tagFrom, int tagTo, float delay,
                             bool bounce) {
    if (parent == nullptr) {
        return;
    }
    const float interval = CTilvDefine::getInstance()->m_slideInterval;
    // Iterates over a copy, since a landing burst is added to the same parent and would change the
    // list during the loop.
    const std::vector<eng::Node*> children = parent->getChildren();
    for (eng::Node* child : children) {
        if (child->getTag() < tagFrom || child->getTag() > tagTo) {
            continue;
        }
        if (bounce && child->getParent() != nullptr) {
            CTilvEntryEffect::bound(child->getParent(), child->getPosition());
        }
        if (auto* circle = dynamic_cast<CTilvCircle*>(child)) {
            if (out) {
                circle->setSlideOutAction(delay, true);
            } else {
                circle->setSlideInAction(delay);
            }
        }
        // With delay 0.5 and interval 0.1, matching children get 0.5, 0.6, 0.7; those outside the
        // tag range take no slot.
        delay += interval;
    }
}
