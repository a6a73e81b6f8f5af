#pragma once

#include <cstddef>

namespace eng {

class Action;
class Node;

// What a node asks of whoever runs its actions (the action manager, one level up). Declared here
// so that the scene never includes the actions: a node only hands them on.
class ActionRunner {
public:
    virtual ~ActionRunner() = default;

    // The runner every node uses; the director sets it when it is made. Null before.
    static ActionRunner* getCurrent() { return s_current; }
    static void setCurrent(ActionRunner* runner) { s_current = runner; }

    // Starts the action on the target. `paused` pauses the target (a node not in the running
    // scene); it never resumes one.
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    // Removes the first action of the target carrying the tag.
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    // Drops a destroyed node's actions without stopping them and forgets its pause.
    virtual void forgetTarget(Node* target) = 0;

    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;

    virtual void pauseTarget(const Node* target) = 0;
    virtual void resumeTarget(const Node* target) = 0;

protected:
    ActionRunner() = default;
    ActionRunner(const ActionRunner&) = default;
    ActionRunner& operator=(const ActionRunner&) = default;

private:
    static ActionRunner* s_current;
};

}  // namespace eng
