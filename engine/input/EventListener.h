#pragma once

#include "engine/core/Ref.h"

namespace eng {

// What every input listener shares: an on/off switch and the priority it was
// registered with. Only the dispatcher registers listeners.
class EventListener : public Ref {
public:
    // A disabled listener hears nothing until it is enabled again.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Lower priorities hear events first.
    int getPriority() const { return m_priority; }
    bool isRegistered() const { return m_registered; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;

    bool m_enabled = true;
    bool m_registered = false;
    int m_priority = 0;
};

}  // namespace eng
