/*
 * Delivers named broadcasts to call-backs kept in one list, in order of registration. Entries are
 * shared pointers, so a post can walk its own snapshot while call-backs change the list. Removal
 * therefore does two things: it erases the entry from the list and clears its alive flag, which
 * the snapshot sees too.
 */
#include "engine/services/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     Callback callback) {
    for (const auto& observer : m_observers) {
        // The call-back registered first stays; to change it, remove the pair before adding it
        // again.
        if (observer->target == target && observer->name == name) {
            return;
        }
    }
    m_observers.push_back(
        std::make_shared<Observer>(Observer{target, name, std::move(callback), true}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    auto matches = [&](const std::shared_ptr<Observer>& observer) {
        if (observer->target != target || observer->name != name) {
            return false;
        }
        // A post under way holds its own pointer to this entry, so erasing it from the list alone
        // would not stop the call.
        observer->alive = false;
        return true;
    };
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), matches),
                      m_observers.end());
}

void NotificationCenter::removeAllObservers(const void* target) {
    auto matches = [&](const std::shared_ptr<Observer>& observer) {
        if (observer->target != target) {
            return false;
        }
        observer->alive = false;
        return true;
    };
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), matches),
                      m_observers.end());
}

void NotificationCenter::clear() {
    for (const auto& observer : m_observers) {
        observer->alive = false;
    }
    m_observers.clear();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A snapshot that keeps each entry (and its call-back) alive while it runs.
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& observer : m_observers) {
        if (observer->name == name) {
            receivers.push_back(observer);
        }
    }
    for (const auto& observer : receivers) {
        // Checked right before each call, because an earlier call-back in this loop may have
        // removed this observer.
        if (observer->alive) {
            observer->callback(object);
        }
    }
}

}  // namespace eng
