#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Wraps an interval action and reshapes its progress with an easing curve. The
// curve's ends are pinned: progress 0 and 1 reach the inner action exactly.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

    // The easing curve, for 0 < t < 1.
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(ActionInterval* action)
        : ActionInterval(action->getDuration()), m_inner(action) {}

    // The usual create(): null when there is nothing to ease.
    template <typename T, typename... Args>
    static T* make(ActionInterval* action, Args... args) {
        if (!action) {
            return nullptr;
        }
        T* eased = new T(action, args...);
        eased->autorelease();
        return eased;
    }

    RefPtr<ActionInterval> m_inner;
};

}  // namespace eng
