#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eng {

class Action;
class ActionRunner;
class Renderer;
class StepScheduler;

// A node of the scene tree. A parent retains its children; create() returns an
// autoreleased node, so a node nobody keeps is freed when the frame ends.
//
// Children are kept in drawing order at all times: by local z-order, and among
// equal z-orders by order of arrival (adding a child, or changing its z-order,
// puts it after its equals). getChildren() returns them in that order.
//
// Only nodes of the running scene tick: a node's actions and steps start when
// it enters the running tree (onEnter) and pause when it leaves (onExit). They
// run on the current ActionRunner and StepScheduler (the director's action
// manager and scheduler): a node is only handed out once the director exists.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;
    // Nodes alive now, of every kind: soak runs watch it return to its baseline.
    static int getLiveCount();

    // --- tree ---
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // With clean-up the child's (and its descendants') actions and steps stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // The first child carrying the tag, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // Calls fn for every descendant, depth first, each parent before its children,
    // in child order. The tree may change meanwhile: the walk holds the nodes.
    void walk(const std::function<void(Node*)>& fn);

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int getLocalZOrder() const { return m_localZOrder; }
    void setLocalZOrder(int localZOrder);
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

    // --- geometry (positions in the parent's space, y up) ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // Depth coordinate, kept for drawing; it plays no part in the drawing order.
    void setVertexZ(float z);
    float getVertexZ() const { return m_vertexZ; }

    // Fractions of the content size: (0, 0) the lower-left corner, (0.5, 0.5) the centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (the two agree unless set apart).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;
    const Mat4& getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Where the node's position lies in world space (its position as its parent places it).
    Vec2 getWorldPosition() const;

    // --- appearance ---
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }

    // Own opacity 0..255. The displayed opacity multiplies in the displayed
    // opacity of the parent when the parent cascades opacity.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    // When enabled, this node's displayed opacity (colour) multiplies into its
    // children's, and through cascading children on down the tree. Off by default.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);

    // --- drawing (renderer may be null: a headless visit draws nothing) ---
    // Skips invisible nodes; transform = parent * node-to-parent; visits the
    // children with z < 0, draws this node, then visits the rest.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform);
    // Draws this node alone; the default draws nothing.
    virtual void draw(Renderer* renderer, const Mat4& transform);

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops this node's and its descendants' actions and scheduled steps.
    virtual void cleanup();
    // Pauses or resumes this node's own actions and steps (not its children's).
    void pause();
    void resume();

    // --- actions ---
    // Starts the action on this node and returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    // Stops the first running action carrying the tag.
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduled steps (dt is scaled by the scheduler's time scale) ---
    // Calls update(dt) every frame, before keyed steps and actions.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every `interval` seconds (0 = every frame) until unscheduled.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    // After `delay`, then every `interval`, `repeat` more times.
    void schedule(std::function<void(float)> fn, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    // Once, after `delay` seconds (0 = in the next frame).
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every keyed step and the per-frame update.
    void unscheduleAllCallbacks();

protected:
    Node();
    // Second step of creation; false makes create() give up and return null.
    virtual bool init() { return true; }

private:
    void insertChild(Node* child);
    void detachChild(size_t index, bool cleanup);
    void reorderChild(Node* child);
    void markTransformDirty() { m_transformDirty = true; }

    std::vector<Node*> m_children;  // retained, in drawing order
    Node* m_parent = nullptr;
    StepScheduler* m_stepScheduler;
    ActionRunner* m_actionRunner;

    Vec2 m_position;
    float m_vertexZ = 0.0f;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    mutable Mat4 m_transform;
    mutable bool m_transformDirty = true;

    int m_tag = kInvalidTag;
    int m_localZOrder = 0;
    uint64_t m_orderOfArrival = 0;
    void* m_userData = nullptr;

    bool m_visible = true;
    bool m_running = false;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    uint8_t m_realOpacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_realColor;
    Color3B m_displayedColor;
};

}  // namespace eng
