#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/ActionRunner.h"

namespace eng {

class Node;

// Runs every node's actions, once per frame, in a fixed order (nodes in the order
// in which they started running actions, each node's actions in the order they
// were run), so that replays draw random numbers in the same order. A node whose
// actions have all ended joins at the back when it runs a new one.
//
// Safety rules: the action being stepped and its node are held by counted
// references during the step; an action added during update() gets its first
// step in the next update(); an action removed during update() is stopped at
// once and never stepped again; finished actions are stopped and removed after
// their step. A call-back may therefore remove its own node or stop any action.
//
// Nodes reach it through ActionRunner, the part of it the scene knows.
class ActionManager : public ActionRunner {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager() override;

    // Starts the action on the target. `paused` pauses the target (a node not in
    // the running scene); it never resumes one.
    void addAction(Action* action, Node* target, bool paused) override;
    void removeAction(Action* action) override;
    // Removes the first action of the target carrying the tag.
    void removeActionByTag(int tag, Node* target) override;
    void removeAllActionsFromTarget(Node* target) override;
    void removeAllActions();
    // Drops a destroyed node's actions without stopping them and forgets its pause.
    void forgetTarget(Node* target) override;

    Action* getActionByTag(int tag, const Node* target) const override;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const override;

    void pauseTarget(const Node* target) override;
    void resumeTarget(const Node* target) override;
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action;  // null once removed
        uint64_t addedIn;       // update number during which it was added
    };
    struct Element {
        Node* target;
        std::vector<Slot> slots;
    };

    Element* find(const Node* target) const;
    void detach(Element* element, size_t index);
    void sweepIfIdle();
    void sweep();

    std::vector<std::unique_ptr<Element>> m_elements;  // in order of first action
    std::unordered_map<const Node*, Element*> m_lookup;
    std::unordered_set<const Node*> m_paused;
    uint64_t m_updateNumber = 0;
    bool m_updating = false;
    int m_lockDepth = 0;
    bool m_needsSweep = false;
};

}  // namespace eng
