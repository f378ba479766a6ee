#pragma once
// The scene-graph node: position, anchor, size, scale, rotation, opacity,
// tint, tag, z-orders, children, actions, timers and the enter/exit life
// cycle. Every visible thing in a scene is a Node or derives from one.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/types.h"

namespace ww {

class Action;
class ActionManager;
class Scheduler;
class EventDispatcher;
class Renderer;
class Scene;
class Touch;

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // ---- kind, for the state dump ---------------------------------------
    virtual const char* typeName() const { return "Node"; }
    // The class name a derived layer reports for logs and the state dump;
    // empty for plain engine nodes.
    virtual std::string className() const { return {}; }
    // The file a node shows (image, skeleton, particles); empty by default.
    virtual std::string dumpFile() const { return {}; }
    // Each kind adds its own keys (label text, bar percent, ...).
    virtual void dumpExtra(nlohmann::json& out) const;

    // ---- geometry --------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setNormalizedPosition(const Vec2& p);  // fraction of the parent's size

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    // Layers and scenes: anchored at their centre for scale and rotation,
    // but positioned by their lower-left corner.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return _scaleX; }  // x scale, as the idiom has it
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees; positive turns clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    // ---- opacity and tint -----------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // ---- identity ---------------------------------------------------------
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* p) { _userData = p; }
    void* getUserData() const { return _userData; }

    // ---- z-order ---------------------------------------------------------
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setZOrder(int z) { setLocalZOrder(z); }
    int getZOrder() const { return _localZOrder; }
    // Non-zero sorts the node among all nodes of the scene (stable).
    virtual void setGlobalZOrder(float z) { _globalZOrder = z; }
    float getGlobalZOrder() const { return _globalZOrder; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    // ---- children ----------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Sorted by (local z, order added) once drawn. Do not add or remove
    // children while iterating over it; copy it first.
    const std::vector<Node*>& getChildren() const { return _children; }
    ssize_t getChildrenCount() const { return ssize_t(_children.size()); }
    Node* getParent() const { return _parent; }
    // The scene this node is in, or null.
    Scene* getScene() const;
    // Sorts children by (local z, order added) when something changed.
    void sortAllChildren();

    // ---- transforms ------------------------------------------------------
    // translate(position) · rotate · scale · translate(-anchor in points)
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const {
        return getNodeToParentTransform().inverted();
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    // Box of (0, 0, w, h) in the parent's space.
    Rect getBoundingBox() const;
    // Box of (0, 0, w, h) in world (scene) space.
    Rect getWorldBoundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // ---- drawing ---------------------------------------------------------
    // Children with negative z first, then this node's own content, then
    // the rest. Invisible nodes and their children are skipped.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform,
                       uint32_t flags = 0);
    virtual void draw(Renderer& renderer, const AffineTransform& world);

    // ---- actions ---------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    ssize_t getNumberOfRunningActions() const;

    // ---- timers ----------------------------------------------------------
    using TimerCallback = std::function<void(float)>;
    void schedule(TimerCallback fn, const std::string& key);  // every frame
    void schedule(TimerCallback fn, float interval, const std::string& key);
    void schedule(TimerCallback fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(TimerCallback fn, float delay, const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pauses / resumes this node's actions, timers and listeners only.
    virtual void pause();
    virtual void resume();
    // Holds and lets go of this node's actions alone.
    void pauseActions();
    void resumeActions();
    bool actionsPaused() const;

    // ---- life cycle ------------------------------------------------------
    // Entering and leaving both run top-down: the node first, then its
    // children in child order. Node::onExit pauses and stops this node
    // before its children leave, so an override that does its own work
    // before calling Node::onExit still sees its children running, and a
    // child's onExit sees its parent already stopped.
    bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's actions and timers for good (and its children's).
    virtual void cleanup();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

protected:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, ssize_t index, bool cleanup);

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;

    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacity = false, _cascadeColor = false;

    int _tag = -1;
    std::string _name;
    void* _userData = nullptr;
    int _localZOrder = 0;
    float _globalZOrder = 0;
    uint64_t _orderOfArrival = 0;

    std::vector<Node*> _children;  // retained
    Node* _parent = nullptr;
    bool _reorderChildDirty = false;

    bool _running = false;
    bool _paused = false;
    bool _transitionFinished = false;

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
};

// Every node under `root` (root included) in the order its content reaches
// the renderer: visit order, then stable by global z. Invisible subtrees are
// left out. Touch listeners bound to nodes are served front-most first, i.e.
// from the end of this list.
// includeInvisible keeps hidden subtrees (the order touch listeners use).
std::vector<Node*> nodesInDrawOrder(Node* root, bool includeInvisible = false);

}  // namespace ww
