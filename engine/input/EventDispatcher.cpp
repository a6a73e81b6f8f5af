/*
 * Keeps touch and keyboard listeners in two priority-sorted lists and delivers events to them. A
 * touch is offered down the list until a call-back returns true; the claim then held in
 * m_hasClaim, m_claimedId and m_claimer steers its end or cancellation to that one listener. Keys
 * have no claim and reach every listening entry. Dispatches walk a copy of the list, so removal
 * works through the registered flag, which is tested again before each call.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

namespace eng {

namespace {
bool isListening(const EventListener* listener) {
    return listener->isRegistered() && listener->isEnabled();
}
}  // namespace

EventDispatcher& EventDispatcher::getInstance() {
    static EventDispatcher dispatcher;
    return dispatcher;
}

template <typename T>
void EventDispatcher::insertByPriority(std::vector<RefPtr<T>>& list, T* listener, int priority) {
    // One flag serves both lists, so a listener already registered is left where it is, with its
    // old priority. Remove it first to change the priority.
    if (listener == nullptr || listener->m_registered) {
        return;
    }
    listener->m_registered = true;
    listener->m_priority = priority;
    // After every listener of the same priority: ties keep registration order.
    auto at = std::upper_bound(list.begin(), list.end(), priority,
                               [](int p, const RefPtr<T>& entry) { return p < entry->m_priority; });
    // The entry in the list holds a count of its own. With priorities 0, 5, 5, a new 0 goes to
    // index 1 and a new 5 to the end.
    list.insert(at, RefPtr<T>(listener));
}

void EventDispatcher::addListener(TouchListener* listener, int priority) {
    insertByPriority(m_touchListeners, listener, priority);
}

void EventDispatcher::addListener(KeyboardListener* listener, int priority) {
    insertByPriority(m_keyboardListeners, listener, priority);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (listener == nullptr || !listener->m_registered) {
        return;
    }
    // Cleared before the erasing, so that a dispatch still walking its copy skips this listener.
    listener->m_registered = false;
    if (m_claimer.get() == listener) {
        // The touch stays claimed (other fingers stay ignored) but its end goes nowhere.
        m_claimer.reset();
    }
    auto same = [listener](const auto& entry) { return entry.get() == listener; };
    // Erasing last: the list may hold the only reference.
    m_touchListeners.erase(std::remove_if(m_touchListeners.begin(), m_touchListeners.end(), same),
                           m_touchListeners.end());
    m_keyboardListeners.erase(
        std::remove_if(m_keyboardListeners.begin(), m_keyboardListeners.end(), same),
        m_keyboardListeners.end());
}

void EventDispatcher::removeAllListeners() {
    // The moved lists keep the listeners alive until the function returns, when the flags and the
    // claim are already reset.
    auto touches = std::move(m_touchListeners);
    auto keys = std::move(m_keyboardListeners);
    m_touchListeners.clear();
    m_keyboardListeners.clear();
    for (auto& entry : touches) {
        entry->m_registered = false;
    }
    for (auto& entry : keys) {
        entry->m_registered = false;
    }
    m_hasClaim = false;
    m_claimer.reset();
}

void EventDispatcher::finishClaimedTouch(const Touch& touch, bool cancelled) {
    // The claim is given up before the call-back runs, so the call-back finds the dispatcher free
    // for a new touch. The local reference keeps the claimer alive meanwhile.
    RefPtr<TouchListener> claimer = std::move(m_claimer);
    m_claimer.reset();
    m_hasClaim = false;
    if (!claimer || !isListening(claimer.get())) {
        return;
    }
    // Copied: the call-back may replace itself.
    const auto callback = cancelled ? claimer->onTouchCancelled : claimer->onTouchEnded;
    if (callback) {
        callback(touch);
    }
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    const Touch touch(id, location);
    if (m_hasClaim) {
        if (id != m_claimedId) {
            return;
        }
        // The same finger beginning again means its end was lost on the way.
        finishClaimedTouch(touch, true);
    }
    // A copy, holding references: call-backs may change the list or drop listeners.
    const auto listeners = m_touchListeners;
    for (const auto& listener : listeners) {
        const auto began = listener->onTouchBegan;
        // Tested on each turn, since an earlier call-back may have removed or disabled this
        // listener.
        if (!isListening(listener.get()) || !began) {
            continue;
        }
        if (began(touch)) {
            // Set only once a listener accepts; if none does, no claim remains and the end of this
            // touch is dropped.
            m_hasClaim = true;
            m_claimedId = id;
            // A listener that removed itself while claiming still blocks other fingers.
            m_claimer = listener->isRegistered() ? listener : RefPtr<TouchListener>();
            return;
        }
    }
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    // With finger 1 claimed, the end of finger 2 is ignored and the claim stays.
    if (m_hasClaim && id == m_claimedId) {
        finishClaimedTouch(Touch(id, location), false);
    }
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    if (m_hasClaim && id == m_claimedId) {
        finishClaimedTouch(Touch(id, location), true);
    }
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) {
    const auto listeners = m_keyboardListeners;
    for (const auto& listener : listeners) {
        const auto callback = listener->onKeyPressed;
        if (isListening(listener.get()) && callback) {
            callback(key);
        }
    }
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    // No record is kept of who heard the press: a release goes to whoever is listening now, even a
    // listener added since.
    const auto listeners = m_keyboardListeners;
    for (const auto& listener : listeners) {
        const auto callback = listener->onKeyReleased;
        if (isListening(listener.get()) && callback) {
            callback(key);
        }
    }
}

}  // namespace eng
