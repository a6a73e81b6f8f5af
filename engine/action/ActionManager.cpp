/*
 * Keeps one element per node, with a slot for each action, and steps the slots frame by frame.
 * Removal happens in two stages: detach() empties a slot and stops its action at once, while
 * sweep() later erases empty slots and elements. The delay keeps indexes and element pointers
 * usable while call-backs run, so sweepIfIdle() does nothing during update() or inside a stop().
 * Pauses live in a set of their own, apart from the elements.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_lookup.find(target);
    return it == m_lookup.end() ? nullptr : it->second;
}

// The slot is filled before the action starts, so code run by startWithTarget can already find it.
// Between updates 5 and 6 a new slot is marked 4 and update 6 steps it; added during update 6 it
// is marked 6 and waits for update 7.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    if (paused) {
        m_paused.insert(target);
    }
    Element* element = find(target);
    if (!element) {
        m_elements.push_back(std::make_unique<Element>(Element{target, {}}));
        element = m_elements.back().get();
        m_lookup[target] = element;
    }
    // An action added during update() waits for the next one.
    const uint64_t addedIn = m_updating ? m_updateNumber : m_updateNumber - 1;
    element->slots.push_back(Slot{RefPtr<Action>(action), addedIn});
    action->startWithTarget(target);
}

// Leaves the empty slot in place so that the indexes of callers stay valid. The local reference
// keeps the action alive through stop(), even if the slot held the last one.
void ActionManager::detach(Element* element, size_t index) {
    // Clear the slot before stopping: stop() may run code that looks the action up.
    RefPtr<Action> action = std::move(element->slots[index].action);
    element->slots[index].action = nullptr;
    m_needsSweep = true;
    if (action && action->isRunning()) {
        // Elements must outlive the loops of our callers, whatever stop() calls.
        ++m_lockDepth;
        action->stop();
        --m_lockDepth;
    }
}

// Removals nested inside a stop() come through here too and leave the sweep to the outermost
// caller.
void ActionManager::sweepIfIdle() {
    if (!m_updating && m_lockDepth == 0 && m_needsSweep) {
        sweep();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    Element* element = find(action->getOriginalTarget());
    if (!element) {
        return;
    }
    for (size_t i = 0; i < element->slots.size(); ++i) {
        if (element->slots[i].action == action) {
            detach(element, i);
            sweepIfIdle();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) {
        return;
    }
    for (size_t i = 0; i < element->slots.size(); ++i) {
        const Slot& slot = element->slots[i];
        // Emptied slots stay in the list until the next sweep, hence the null check.
        if (slot.action && slot.action->getTag() == tag) {
            detach(element, i);
            sweepIfIdle();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) {
        return;
    }
    // Stopping may run code that adds actions to the same target; those stay.
    const size_t count = element->slots.size();
    for (size_t i = 0; i < count; ++i) {
        if (element->slots[i].action) {
            detach(element, i);
        }
    }
    sweepIfIdle();
}

void ActionManager::removeAllActions() {
    // Copy the targets first, since each removal below may sweep and so erase from m_elements.
    std::vector<Node*> targets;
    for (const auto& element : m_elements) {
        if (element->target) {
            targets.push_back(element->target);
        }
    }
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
    m_paused.clear();
}

void ActionManager::forgetTarget(Node* target) {
    // Done even for a node without actions: a new node at the same address would otherwise start
    // out paused.
    m_paused.erase(target);
    Element* element = find(target);
    if (!element) {
        return;
    }
    m_lookup.erase(target);
    // A null target makes update() skip the element and sweep() leave m_lookup alone, where the
    // address may by then belong to a new element.
    element->target = nullptr;
    std::vector<Slot> slots;
    slots.swap(element->slots);
    m_needsSweep = true;
    sweepIfIdle();
    // `slots` releases the actions here, after the element is gone.
}

// The caller gets a plain pointer that holds no reference to the action.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (!element) {
        return nullptr;
    }
    for (const Slot& slot : element->slots) {
        if (slot.action && slot.action->getTag() == tag) {
            return slot.action.get();
        }
    }
    return nullptr;
}

// Counts filled slots, as the list's size may include emptied ones.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (!element) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(element->slots.begin(), element->slots.end(),
                                             [](const Slot& slot) { return bool(slot.action); }));
}

// Works for a node that has no actions yet; those added later wait until resumeTarget.
void ActionManager::pauseTarget(const Node* target) {
    m_paused.insert(target);
}

void ActionManager::resumeTarget(const Node* target) {
    m_paused.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return m_paused.count(target) != 0;
}

void ActionManager::update(float dt) {
    ++m_updateNumber;
    m_updating = true;
    // Loops by index because call-backs may append elements or slots, which would invalidate
    // iterators. The element itself stays put when m_elements grows, being held by unique_ptr.
    for (size_t e = 0; e < m_elements.size(); ++e) {
        Element* element = m_elements[e].get();
        if (!element->target || isTargetPaused(element->target)) {
            continue;
        }
        RefPtr<Node> keepTarget(element->target);
        for (size_t i = 0; i < element->slots.size(); ++i) {
            // Checked again before each slot, since the previous action may have paused the node.
            if (!element->target || isTargetPaused(element->target)) {
                break;
            }
            if (!element->slots[i].action || element->slots[i].addedIn == m_updateNumber) {
                continue;
            }
            RefPtr<Action> action = element->slots[i].action;
            action->step(dt);
            // The slot may have been cleared by a call-back; the vector may have grown.
            if (i < element->slots.size() && element->slots[i].action == action.get() &&
                action->isDone()) {
                detach(element, i);
            }
        }
    }
    m_updating = false;
    if (m_needsSweep) {
        sweep();
    }
}

// Slots are erased first, so an element that becomes empty goes in the same pass. Both removals
// keep the order of what remains, on which the stepping order rests.
void ActionManager::sweep() {
    m_needsSweep = false;
    for (auto& element : m_elements) {
        auto& slots = element->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(),
                                   [](const Slot& slot) { return !slot.action; }),
                    slots.end());
    }
    auto dead = std::remove_if(m_elements.begin(), m_elements.end(), [this](const auto& element) {
        if (element->slots.empty()) {
            if (element->target) {
                // Drop the lookup entry before the element is freed, or find() would return a
                // dangling pointer.
                m_lookup.erase(element->target);
            }
            return true;
        }
        return false;
    });
    m_elements.erase(dead, m_elements.end());
}

}  // namespace eng
