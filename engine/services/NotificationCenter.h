#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

// Named broadcasts inside the process. An observer is identified by its
// target (any object's address, never dereferenced) and the notification name.
// Observers may add or remove observers, themselves included, while a
// notification is being posted: one removed mid-post is not called after that.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    // Adding the same (target, name) pair again is ignored.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    // Drops every observer (tests, shutdown); one dropped mid-post is not called after that.
    void clear();
    // Calls every observer of `name`, in order of registration, with `object`.
    // Observers added during the post hear the next one.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool alive;
    };

    NotificationCenter() = default;

    std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace eng
