#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/action/ActionList.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Runs actions one after another; lasts the sum of their durations. Each action
// is started when the one before it ends, so it reads its start values then.
// Instant actions between them fire in the step in which their time is reached.
// If a call-back stops the sequence (or removes its node with clean-up), the
// rest of the sequence does not run.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped; an empty sequence completes at once.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    // Sequence::create(a, b, c) or, in the old style, create(a, b, c, nullptr):
    // the list ends at the first null.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(actionList(first, rest...));
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<float> m_starts;  // start time of each action within the sequence
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

}  // namespace eng
