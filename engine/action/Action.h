#pragma once

#include "engine/core/Ref.h"

namespace eng {

class Node;

// A timed change of a node. The action manager calls startWithTarget once when
// the action is run, step(dt) once per frame while it runs, and stop() when it
// is done or removed. update(t) applies progress t in 0..1 to one property.
//
// An action object runs on one node at a time; containers (Sequence, Spawn,
// Repeat, easings, Speed) own the actions they are built from.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Ends the action; afterwards getTarget() is null. Called exactly once per start.
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual void update(float t);
    virtual bool isDone() const { return true; }

    // The node the action works on while it runs, null once stopped.
    Node* getTarget() const { return m_target; }
    // The node the action was last started on (kept after stop, for the manager).
    Node* getOriginalTarget() const { return m_originalTarget; }
    bool isRunning() const { return m_target != nullptr; }

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

}  // namespace eng
