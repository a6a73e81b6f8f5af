/*
 * Counts owners by plain, unsynchronised arithmetic, so threads sharing an object need their own
 * locking; autorelease itself changes no count.
 */
#include "engine/core/Ref.h"

#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_referenceCount > 0);
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0);
    if (--m_referenceCount == 0) {
        // Needs an object made with new; no member may be touched afterwards.
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace eng
