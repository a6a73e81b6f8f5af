#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"

namespace eng {

// Routes the platform's touches and keys to the registered listeners.
//
// Touches are single-touch: a touch begins with every enabled listener asked
// in priority order (lower first, equal priorities in order of registration)
// until one claims it; only that listener hears its end or cancellation, and a
// touch nobody claimed ends unheard. While a touch is claimed, touches with
// other ids are ignored. Listeners may be added or removed from inside any
// call-back; a listener added during a dispatch hears the next event, one
// removed hears nothing more, not even the end of a touch it holds.
class EventDispatcher {
public:
    static EventDispatcher& getInstance();

    // Registers (and retains) a listener; registering one twice is ignored.
    void addListener(TouchListener* listener, int priority);
    void addListener(KeyboardListener* listener, int priority);
    void removeListener(EventListener* listener);
    // Drops every listener and forgets a claimed touch (tests, shutdown).
    void removeAllListeners();

    // Called by the platforms, locations in design points.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

    // Whether a touch is claimed right now (its id then blocks all others).
    bool hasClaimedTouch() const { return m_hasClaim; }

private:
    EventDispatcher() = default;
    template <typename T>
    static void insertByPriority(std::vector<RefPtr<T>>& list, T* listener, int priority);
    // Ends the claimed touch; the claimer, if still listening, hears it.
    void finishClaimedTouch(const Touch& touch, bool cancelled);

    std::vector<RefPtr<TouchListener>> m_touchListeners;
    std::vector<RefPtr<KeyboardListener>> m_keyboardListeners;
    bool m_hasClaim = false;
    int m_claimedId = 0;
    // Null when the claimer was removed while holding the touch.
    RefPtr<TouchListener> m_claimer;
};

}  // namespace eng
