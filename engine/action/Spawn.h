#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/action/ActionList.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Runs actions at the same time; lasts as long as the longest of them. Each
// shorter action ends (update(1), stop) in the step its own time is reached.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    // Spawn::create(a, b) or create(a, b, nullptr): the list ends at the first null.
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(actionList(first, rest...));
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_running;
};

}  // namespace eng
