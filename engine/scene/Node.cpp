/*
 * Implements the scene tree: ownership of children, transforms, inherited opacity and colour,
 * drawing order and the running state. Adding a child retains it, sorts it in, gives it its
 * inherited appearance and, under a running parent, enters it; detaching undoes this in a safe
 * order for callbacks that alter the tree. Geometry setters only mark the matrix stale, and it is
 * rebuilt when next read. Opacity and colour are instead pushed down as soon as they change.
 * Actions and timed steps are handed to the runner and scheduler that were current when the node
 * was built.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/StepScheduler.h"

namespace eng {

namespace {
// Global, so a child moved between parents still orders after earlier arrivals.
uint64_t g_nextArrival = 1;
int g_liveNodes = 0;

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Scales one 0..255 channel by another, rounding down. 255 leaves the other value unchanged, and
// 128 by 128 gives 16384 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(static_cast<unsigned>(a) * b / 255u);
}

// Holds a list of nodes for the length of a walk over it.
std::vector<RefPtr<Node>> hold(const std::vector<Node*>& nodes) {
    // Callbacks may add, remove or release children, which would invalidate iterators into the
    // live list. The copy keeps its nodes alive but can hold some that have since left, so callers
    // that care check m_parent again.
    return std::vector<RefPtr<Node>>(nodes.begin(), nodes.end());
}
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

int Node::getLiveCount() {
    return g_liveNodes;
}

Node::Node()
    : m_stepScheduler(StepScheduler::getCurrent()), m_actionRunner(ActionRunner::getCurrent()) {
    ++g_liveNodes;
    if (!m_stepScheduler || !m_actionRunner) {
        // Nothing would ever run this node's actions and steps.
        log("Node: made before the director; create the director first");
        std::abort();
    }
}

Node::~Node() {
    --g_liveNodes;
    // Both services hold this node as a target by plain pointer, so they must drop it before its
    // memory goes.
    m_actionRunner->forgetTarget(this);
    m_stepScheduler->forgetTarget(this);
    std::vector<Node*> children;
    // The list is emptied first, so nothing reached through a child's release sees a half-released
    // list. A child retained elsewhere survives as a root with no parent.
    children.swap(m_children);
    for (Node* child : children) {
        child->m_parent = nullptr;
        child->release();
    }
}

// --- tree ---

void Node::addChild(Node* child) {
    // The child keeps the z-order and tag it already carries.
    if (child) {
        addChild(child, child->m_localZOrder, child->m_tag);
    }
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) {
        addChild(child, localZOrder, child->m_tag);
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this) {
        log("Node::addChild: no child to add");
        return;
    }
    if (child->m_parent) {
        log("Node::addChild: the child already has a parent; not added");
        return;
    }
    // This reference belongs to m_children and is given back in detachChild or the destructor. The
    // z-order and arrival number must be set before insertChild, whose comparison reads them.
    child->retain();
    child->m_parent = this;
    child->m_tag = tag;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = g_nextArrival++;
    insertChild(child);
    // A parent that does not cascade passes 255 and white, which leave the child's own values
    // unchanged. This comes before onEnter so that the child enters with its final appearance.
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::white());
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child) {
    // After every child of a lower or equal z-order: arrival order breaks ties.
    auto at = std::upper_bound(
        m_children.begin(), m_children.end(), child, [](const Node* a, const Node* b) {
            // The search relies on the list being sorted already. With z-orders 0, 0, 1, a
            // newcomer at 0 has the highest arrival number and lands at index 2.
            return a->m_localZOrder != b->m_localZOrder ? a->m_localZOrder < b->m_localZOrder
                                                        : a->m_orderOfArrival < b->m_orderOfArrival;
        });
    m_children.insert(at, child);
}

void Node::reorderChild(Node* child) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        return;
    }
    // The child's z-order has already changed by now, so it has to come out before the binary
    // search; the remaining children are still sorted.
    m_children.erase(it);
    child->m_orderOfArrival = g_nextArrival++;
    insertChild(child);
}

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder == m_localZOrder) {
        return;
    }
    // Stored before the parent is called, because reorderChild sorts by the new value.
    m_localZOrder = localZOrder;
    if (m_parent) {
        m_parent->reorderChild(this);
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = m_children[index];
    // onExit or cleanup may remove the child and drop the list's reference; this one keeps it
    // valid until the function returns.
    RefPtr<Node> keep(child);
    if (m_running) {
        // Runs while the child is still attached, so its onExit can still reach its parent.
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit may have changed the children; find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // A nested removal has already detached the child and released the list's reference. Going on
    // would release it twice.
    if (it == m_children.end()) {
        return;
    }
    m_children.erase(it);
    child->m_parent = nullptr;
    // Without a parent the displayed values fall back to the child's own opacity and colour.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::white());
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) {
        return;
    }
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        detachChild(static_cast<size_t>(it - m_children.begin()), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Starts again from the front each time, since a callback may have changed the list and made a
    // saved index or iterator stale.
    while (!m_children.empty()) {
        detachChild(0, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) {
        // The parent may hold the last reference, so this node can be gone when the call returns;
        // no member may be touched after it.
        m_parent->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::walk(const std::function<void(Node*)>& fn) {
    for (const RefPtr<Node>& child : hold(m_children)) {
        // fn runs before the child's own list is copied, so changes it makes below that child are
        // seen by the walk. Siblings added to the current list are not.
        fn(child.get());
        child->walk(fn);
    }
}

// --- geometry ---

void Node::setPosition(const Vec2& position) {
    m_position = position;
    markTransformDirty();
}

void Node::setVertexZ(float z) {
    m_vertexZ = z;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // An anchor of (0.5, 0.5) on a 100 by 40 node gives (50, 20), measured from the lower-left
    // corner.
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    // Goes through the virtual per-axis setters, so a subclass that overrides those also sees
    // uniform scaling.
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    markTransformDirty();
}

const Mat4& Node::getNodeToParentTransform() const {
    if (m_transformDirty) {
        // Move the anchor to the origin, scale, turn clockwise, then place.
        const Vec2 anchor = getAnchorPointInPoints();
        // The product applies from right to left, and the angle is negated because positive angles
        // turn counter-clockwise with y up. With anchor offset (50, 20), scale 2, no rotation and
        // position (100, 100), the node's corner (0, 0) goes to (-50, -20), then (-100, -40), then
        // (0, 60).
        m_transform = Mat4::translation(m_position.x, m_position.y, m_vertexZ) *
                      Mat4::rotationZ(-m_rotation * kDegreesToRadians) *
                      Mat4::scaling(m_scaleX, m_scaleY) * Mat4::translation(-anchor.x, -anchor.y);
        m_transformDirty = false;
    }
    return m_transform;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 transform = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        // Each ancestor goes on the left, so it applies after the transforms below it. Only the
        // local matrices are cached; the world matrix is multiplied out anew on each call.
        transform = p->getNodeToParentTransform() * transform;
    }
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldTransform().inverse().transformPoint(worldPoint);
}

Vec2 Node::getWorldPosition() const {
    // The position is in the parent's space, so the parent converts it. A root's position already
    // is its world position.
    return m_parent ? m_parent->convertToWorldSpace(getPosition()) : getPosition();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Rect Node::getBoundingBox() const {
    const Mat4& t = getNodeToParentTransform();
    // Under rotation any corner can be the extreme one, so all four are needed. A 100 by 40 node
    // at the origin with anchor (0, 0), turned 90 degrees, has bounds x 0..40 and y -100..0.
    const Vec2 corners[4] = {t.transformPoint({0.0f, 0.0f}),
                             t.transformPoint({m_contentSize.width, 0.0f}),
                             t.transformPoint({0.0f, m_contentSize.height}),
                             t.transformPoint({m_contentSize.width, m_contentSize.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- appearance ---

void Node::setVisible(bool visible) {
    m_visible = visible;
}

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    const bool cascades = m_parent && m_parent->m_cascadeOpacity;
    // Recomputed from the parent's displayed value, not its own one, so ancestors further up count
    // too. An opacity of 128 under a cascading parent displayed at 128 shows as 64.
    updateDisplayedOpacity(cascades ? m_parent->m_displayedOpacity : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    m_displayedOpacity = multiply(m_realOpacity, parentOpacity);
    // The push stops at a node that does not cascade, since nothing below it depends on its
    // displayed value.
    if (m_cascadeOpacity) {
        for (Node* child : m_children) {
            child->updateDisplayedOpacity(m_displayedOpacity);
        }
    }
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    const bool cascades = m_parent && m_parent->m_cascadeColor;
    updateDisplayedColor(cascades ? m_parent->m_displayedColor : Color3B::white());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    m_displayedColor =
        Color3B(multiply(m_realColor.r, parentColor.r), multiply(m_realColor.g, parentColor.g),
                multiply(m_realColor.b, parentColor.b));
    if (m_cascadeColor) {
        for (Node* child : m_children) {
            child->updateDisplayedColor(m_displayedColor);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_cascadeOpacity == enabled) {
        return;
    }
    m_cascadeOpacity = enabled;
    for (Node* child : m_children) {
        // Switching off hands the children the neutral 255, which removes this node's share at
        // once. Deeper levels follow through children that cascade themselves.
        child->updateDisplayedOpacity(enabled ? m_displayedOpacity : 255);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_cascadeColor == enabled) {
        return;
    }
    m_cascadeColor = enabled;
    for (Node* child : m_children) {
        child->updateDisplayedColor(enabled ? m_displayedColor : Color3B::white());
    }
}

// --- drawing ---

void Node::visit(Renderer* renderer, const Mat4& parentTransform) {
    // Returning here hides the whole subtree, as children are reached only through their parent's
    // visit.
    if (!m_visible) {
        return;
    }
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    size_t i = 0;
    // The list is sorted by z-order, so the negative children form its front part. The index
    // carries over to the second loop, which draws the rest on top of this node.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
        m_children[i]->visit(renderer, transform);
    }
    draw(renderer, transform);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(renderer, transform);
    }
}

void Node::draw(Renderer*, const Mat4&) {}

// --- life cycle ---

void Node::onEnter() {
    // Set before the children are entered, so a child added by one of their callbacks is entered
    // by addChild. Overrides need to call this version, as it sets the flag and reaches the
    // children.
    m_running = true;
    resume();
    for (const RefPtr<Node>& child : hold(m_children)) {
        // Skips children that have left since the copy was made, and those removed and added
        // again, which addChild has already entered.
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    // A second pass, made after onEnter has gone through the subtree, so a node can count on its
    // descendants having entered.
    for (const RefPtr<Node>& child : hold(m_children)) {
        if (child->m_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their callbacks is not started
    // under a node that is leaving.
    m_running = false;
    for (const RefPtr<Node>& child : hold(m_children)) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : hold(m_children)) {
        child->cleanup();
    }
}

void Node::pause() {
    m_stepScheduler->pauseTarget(this);
    m_actionRunner->pauseTarget(this);
}

void Node::resume() {
    m_stepScheduler->resumeTarget(this);
    m_actionRunner->resumeTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    // The last argument starts the action paused while the node is outside the running tree;
    // onEnter resumes it. Steps are scheduled by the same rule.
    m_actionRunner->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    m_actionRunner->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    m_actionRunner->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    m_actionRunner->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return m_actionRunner->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return m_actionRunner->getNumberOfRunningActionsInTarget(this);
}

// --- scheduled steps ---

void Node::scheduleUpdateWithPriority(int priority) {
    // The node stays alive for the length of its own step, even if it removes itself.
    m_stepScheduler->scheduleUpdate(this, priority, !m_running, [this](float dt) {
        RefPtr<Node> keep(this);
        update(dt);
    });
}

void Node::unscheduleUpdate() {
    m_stepScheduler->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, StepScheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    // The stored closure has only a bare pointer and does not keep the node alive; the
    // destructor's forgetTarget ends that link.
    m_stepScheduler->schedule(
        [this, fn = std::move(fn)](float dt) {
            // fn may remove the node and drop its last reference, so it is held until fn has
            // returned.
            RefPtr<Node> keep(this);
            fn(dt);
        },
        this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // The repeat count is for runs after the first, so 0 means a single run, and the interval then
    // has no effect.
    schedule(std::move(fn), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    m_stepScheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return m_stepScheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    m_stepScheduler->unscheduleAllForTarget(this);
}

}  // namespace eng
