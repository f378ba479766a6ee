/*
 * Keeps a tree of reference-counted nodes and derives transforms, draw order and enter/exit calls
 * from it. A parent holds one reference to each child, while the child's pointer back is bare and
 * is cleared on removal. Changes of order only set a dirty flag, and the sort waits until a visit
 * or a draw-order listing needs it. Colour and opacity are instead pushed down the tree as soon as
 * they change. Actions and timers go to managers taken from the director, and are added as paused
 * while the node is not running or is paused.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/sched/scheduler.h"

namespace ww {

namespace {
// One counter for all nodes, raised on construction, insertion and reordering, so no two nodes
// share a number and ties in local z always have a definite winner.
uint64_t g_orderOfArrival = 0;
}

Node* Node::create() {
    return makeAutoreleased<Node>();
}

Node::Node() {
    Director* d = Director::getInstance();
    _scheduler = d->getScheduler();
    _actionManager = d->getActionManager();
    _eventDispatcher = d->getEventDispatcher();
    _orderOfArrival = ++g_orderOfArrival;
}

Node::~Node() {
    _eventDispatcher->removeEventListenersForTarget(this);
    for (Node* child : _children) {
        // A child may outlive this node if something else retains it, so its back pointer is
        // cleared before the parent's reference is dropped.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
}

void Node::dumpExtra(nlohmann::json&) const {}

// ---- geometry ---------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
}

void Node::getPosition(float* x, float* y) const {
    if (x) *x = _position.x;
    if (y) *y = _position.y;
}

void Node::setNormalizedPosition(const Vec2& p) {
    // The fraction is turned into points once, here; a later change of parent or of its size does
    // not move the node. With a parent of 200 x 100, (0.5, 0.25) gives (100, 25).
    Size s = _parent ? _parent->getContentSize() : Director::getInstance()->getWinSize();
    setPosition(Vec2(p.x * s.width, p.y * s.height));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
}

void Node::setScale(float s) {
    // Writes both fields directly, whereas the two-argument form goes through the virtual
    // setScaleX and setScaleY. A subclass that overrides only those two does not see this call.
    _scaleX = _scaleY = s;
}
void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}
void Node::setScaleX(float sx) {
    _scaleX = sx;
}
void Node::setScaleY(float sy) {
    _scaleY = sy;
}
void Node::setRotation(float degrees) {
    _rotation = degrees;
}

// ---- opacity and tint -------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    uint8_t parentOpacity = 255;
    // A parent that does not cascade counts as fully opaque, so only the node's own value matters
    // then.
    if (_parent && _parent->isCascadeOpacityEnabled())
        parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer division rounds down: an own opacity of 200 under a parent factor of 128 gives 25600
    // / 255 = 100. The own value stays untouched, so raising the parent again restores the child
    // exactly.
    _displayedOpacity = uint8_t(unsigned(_realOpacity) * parentOpacity / 255);
    if (_cascadeOpacity)
        for (Node* c : _children) c->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = Color3B::white();
    if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& p) {
    _displayedColor = {uint8_t(unsigned(_realColor.r) * p.r / 255),
                       uint8_t(unsigned(_realColor.g) * p.g / 255),
                       uint8_t(unsigned(_realColor.b) * p.b / 255)};
    if (_cascadeColor)
        for (Node* c : _children) c->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool on) {
    _cascadeOpacity = on;
    // Switching off passes 255 down, which frees the children from the factor they had inherited;
    // without this they would keep the old dimming until their next update.
    for (Node* c : _children) c->updateDisplayedOpacity(on ? _displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    _cascadeColor = on;
    for (Node* c : _children) c->updateDisplayedColor(on ? _displayedColor : Color3B::white());
}

// ---- z-order and children ---------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (_parent) {
        // With a parent, the change must go through reorderChild so that the parent's list is
        // marked for sorting. Without one the value is just stored, and addChild(child) uses it
        // later.
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->_parent != this) return;
    child->_localZOrder = z;
    // The new number puts the child behind its siblings of equal z, so even setting the same z
    // again moves it to the front on screen.
    child->_orderOfArrival = ++g_orderOfArrival;
    _reorderChildDirty = true;
}

void Node::addChild(Node* child) {
    // Null is let through with placeholder values, because the three-argument overload logs and
    // rejects it.
    addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : -1);
}
void Node::addChild(Node* child, int z) {
    addChild(child, z, child ? child->_tag : -1);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        logTag("node", "addChild: no child");
        return;
    }
    if (child->_parent || child == this) {
        logTag("node", "addChild: the child already has a parent");
        return;
    }
    child->_tag = tag;
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child) return;
    child->_name = name;
    addChild(child, z, child->_tag);
}

void Node::insertChild(Node* child, int z) {
    // This is the reference the child list owns; detachChild, removeAllChildrenWithCleanup or the
    // destructor gives it back.
    child->retain();
    _children.push_back(child);
    _reorderChildDirty = true;
    child->_parent = this;
    child->_localZOrder = z;
    child->_orderOfArrival = ++g_orderOfArrival;
    // The displayed values are recomputed before onEnter, so the child's enter code already sees
    // what this parent passes down.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::white());
    if (_running) {
        child->onEnter();
        // If this node's own transition is still under way, the child is left out here and gets
        // the call later, when onEnterTransitionDidFinish goes through the children.
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(child, it - _children.begin(), cleanup);
}

void Node::detachChild(Node* child, ssize_t index, bool doCleanup) {
    // Keep the child alive through its exit call-backs.
    child->retain();
    // The exit calls run while the child is still linked, so its overrides can still reach the
    // parent. They are skipped if this node is not running, as the child has then not been entered
    // through it or has already been sent its exit.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    // The call-backs may have changed the list.
    auto it = std::find(_children.begin(), _children.end(), child);
    (void)index;
    // If a call-back already removed the child, the list's reference went with it, and a second
    // release here would be one too many. The search is repeated because an index taken earlier
    // may now point at a sibling.
    if (it != _children.end()) {
        _children.erase(it);
        child->_parent = nullptr;
        child->release();
    }
    // Drops the temporary hold taken at the top; the child may be destroyed here, so nothing may
    // touch it afterwards.
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    std::vector<Node*> children;
    // Taking the whole list first means call-backs find this node empty: a child that tries to
    // remove itself is not found and so not released twice, and a child added meanwhile goes into
    // the new list and stays.
    children.swap(_children);
    for (Node* child : children) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (doCleanup) child->cleanup();
        child->_parent = nullptr;
    }
    // Releasing waits for a second pass, so this list's references keep every removed sibling
    // alive until all the exit and cleanup calls are done.
    for (Node* child : children) child->release();
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only and returns the first match in list order, so with duplicate
    // tags a sort can change which one is found.
    for (Node* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    // The topmost ancestor need not be a Scene; for a detached subtree the cast gives null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::sortAllChildren() {
    if (!_reorderChildDirty) return;
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

// ---- transforms -------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 ap = getAnchorPointInPoints();
    Vec2 pos = _position;
    // Adding the anchor offset here cancels the one subtracted below when there is no scale or
    // rotation, which leaves the lower-left corner at the position.
    if (_ignoreAnchorPointForPosition) pos += ap;
    float cs = 1, sn = 0;
    if (_rotation != 0) {
        float r = degToRad(_rotation);
        cs = std::cos(r);
        sn = std::sin(r);
    }
    AffineTransform t;
    t.a = cs * _scaleX;
    t.b = -sn * _scaleX;
    t.c = sn * _scaleY;
    t.d = cs * _scaleY;
    // Chosen so that the anchor lands exactly on pos after rotation and scale. For a 100 x 50 node
    // anchored at its middle, placed at (200, 100) with scale 2, the anchor is (50, 25) and the
    // offset is (200 - 100, 100 - 50) = (100, 50).
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Walks up to the root, composing the nearest parent first. Nothing is cached, so each call
    // costs one transform per ancestor.
    for (const Node* p = _parent; p; p = p->_parent) t = t.then(p->getNodeToParentTransform());
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(
        Rect(0, 0, _contentSize.width, _contentSize.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(
        Rect(0, 0, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& p) const {
    return getWorldToNodeTransform().apply(p);
}
Vec2 Node::convertToWorldSpace(const Vec2& p) const {
    return getNodeToWorldTransform().apply(p);
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& p) const {
    return convertToNodeSpace(p) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
    return convertToWorldSpace(p + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}
Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

// ---- drawing ----------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint32_t flags) {
    if (!_visible) return;
    AffineTransform world = getNodeToParentTransform().then(parentTransform);
    // Sorting must come first: the split below relies on all negative z values standing at the
    // front of the list.
    sortAllChildren();
    // Keep the children alive while drawing them.
    size_t i = 0, n = _children.size();
    for (; i < n && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer, world, flags);
    draw(renderer, world);
    // The count was taken before drawing, so children appended meanwhile wait for the next visit;
    // the extra size check stops the loop if the list shrank.
    for (; i < n && i < _children.size(); ++i) _children[i]->visit(renderer, world, flags);
}

void Node::draw(Renderer&, const AffineTransform&) {}

namespace {
// Mirrors the order of visit without drawing: with children at z -1, 0 and 2, the list holds the
// first child's subtree, the node itself, then the other two.
void collect(Node* n, bool includeInvisible, std::vector<Node*>& out) {
    if (!includeInvisible && !n->isVisible()) return;
    n->sortAllChildren();
    const auto& ch = n->getChildren();
    size_t i = 0;
    for (; i < ch.size() && ch[i]->getLocalZOrder() < 0; ++i) collect(ch[i], includeInvisible, out);
    out.push_back(n);
    for (; i < ch.size(); ++i) collect(ch[i], includeInvisible, out);
}
}  // namespace

std::vector<Node*> nodesInDrawOrder(Node* root, bool includeInvisible) {
    std::vector<Node*> out;
    if (!root) return out;
    collect(root, includeInvisible, out);
    // Stability keeps the visit order among equal global z: A(0), B(1), C(0) becomes A, C, B.
    std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    });
    return out;
}

// ---- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node that has not entered yet is added as paused, and the resume in
    // onEnter sets it going.
    _actionManager->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAllActions() {
    _actionManager->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    if (action && action->getOriginalTarget() == this) _actionManager->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    _actionManager->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    _actionManager->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return _actionManager->getActionByTag(tag, this);
}
ssize_t Node::getNumberOfRunningActions() const {
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// ---- timers -----------------------------------------------------------------

void Node::schedule(TimerCallback fn, const std::string& key) {
    _scheduler->schedule(std::move(fn), this, 0, Scheduler::kRepeatForever, 0, !_running || _paused,
                         key);
}
void Node::schedule(TimerCallback fn, float interval, const std::string& key) {
    _scheduler->schedule(std::move(fn), this, interval, Scheduler::kRepeatForever, 0,
                         !_running || _paused, key);
}
void Node::schedule(TimerCallback fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    _scheduler->schedule(std::move(fn), this, interval, repeat, delay, !_running || _paused, key);
}
void Node::scheduleOnce(TimerCallback fn, float delay, const std::string& key) {
    // Interval and repeat are both zero, so the delay alone decides when the single call comes.
    _scheduler->schedule(std::move(fn), this, 0, 0, delay, !_running || _paused, key);
}
bool Node::isScheduled(const std::string& key) const {
    return _scheduler->isScheduled(key, this);
}
void Node::unschedule(const std::string& key) {
    _scheduler->unschedule(key, this);
}
void Node::unscheduleAllCallbacks() {
    _scheduler->unscheduleAllForTarget(this);
}
void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}
void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda calls the virtual update, so a subclass override receives the tick. It captures a
    // bare pointer and does not keep the node alive.
    _scheduler->scheduleUpdate(this, priority, !_running || _paused,
                               [this](float dt) { update(dt); });
}
void Node::unscheduleUpdate() {
    _scheduler->unscheduleUpdate(this);
}
void Node::update(float) {}

void Node::pause() {
    // The flag outlasts this call, so actions and timers added later also start paused until
    // resume clears it.
    _paused = true;
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    _paused = false;
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this);
}

void Node::pauseActions() {
    // Leaves _paused alone, so timers and listeners are not affected.
    _actionManager->pauseTarget(this);
}

void Node::resumeActions() {
    _actionManager->resumeTarget(this);
}

bool Node::actionsPaused() const {
    return _actionManager->isTargetPaused(this);
}

// ---- life cycle -------------------------------------------------------------

void Node::onEnter() {
    _transitionFinished = false;
    // Set before the children enter: a child added to this node from one of their call-backs is
    // entered by insertChild, and since it is missing from the copy below it is not entered twice.
    _running = true;
    // This also clears _paused, so a pause made before entering does not survive it.
    resume();
    std::vector<Node*> children = _children;
    for (Node* c : children) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // The flag goes up before the loop for the same reason: late additions get their call from
    // insertChild, the rest from the copy.
    _transitionFinished = true;
    std::vector<Node*> children = _children;
    for (Node* c : children) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = _children;
    for (Node* c : children) c->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child removed from this node during the loop does
    // not get its exit calls again from detachChild.
    _running = false;
    std::vector<Node*> children = _children;
    for (Node* c : children) c->onExit();
}

void Node::cleanup() {
    // Removal with cleanup set to false skips this, leaving actions and timers paused by onExit so
    // that they can go on when the node is added again.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = _children;
    for (Node* c : children) c->cleanup();
}

}  // namespace ww
