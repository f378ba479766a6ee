/*
 * Keeps retained listeners and passes touches and keys to their callbacks. A starting touch is
 * offered to the ordered listeners, and those that claim it are recorded under its id; later moves
 * and the end go to these claimants alone, while keys go through the ordering afresh each time.
 * Callbacks may add or remove listeners, so _dispatching counts the nesting: while it is above
 * zero, additions wait in _pendingAdds and removals only clear _registered. flushRemovals settles
 * both once the count is back at zero.
 */
#include "engine/scene/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace ww {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    reset();
}

// Takes the dispatcher's own reference, dropped in flushRemovals or reset. orderedListeners reads
// _listeners alone, so a listener parked in _pendingAdds also misses dispatches nested inside the
// current callback.
void EventDispatcher::addListener(EventListener* l) {
    l->retain();
    l->_registered = true;
    // The rising number breaks ties: of two listeners with equal priority or on the same node, the
    // one added first is called first.
    l->_order = _nextOrder++;
    if (_dispatching > 0)
        _pendingAdds.push_back(l);
    else
        _listeners.push_back(l);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->_registered) {
        logTag("input", "this listener is already registered");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    listener->_paused = false;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (priority == 0) {
        logTag("input", "fixed priority 0 is reserved for node listeners");
        return;
    }
    if (listener->_registered) {
        logTag("input", "this listener is already registered");
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_paused = false;
    addListener(listener);
}

// Clearing the flag takes effect at once, since canReceive tests it before each call. The list
// entry and its reference stay until the flush, so loops over the lists and the listener whose
// callback is running remain valid.
void EventDispatcher::unregister(EventListener* l) {
    if (!l->_registered) return;
    l->_registered = false;
    l->_node = nullptr;  // the node may be going away
    if (_dispatching == 0) flushRemovals();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

namespace {
void collectTree(Node* node, bool recursive, std::vector<Node*>& out) {
    out.push_back(node);
    if (recursive)
        for (Node* c : node->getChildren()) collectTree(c, true, out);
}
}  // namespace

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    std::vector<Node*> nodes;
    collectTree(node, recursive, nodes);
    int before = _dispatching;
    // Holding the count up keeps unregister from flushing, which would erase from _listeners while
    // the loop walks it.
    ++_dispatching;  // one flush at the end
    for (auto* list : {&_listeners, &_pendingAdds})
        for (EventListener* l : *list)
            if (l->_registered && std::find(nodes.begin(), nodes.end(), l->_node) != nodes.end())
                unregister(l);
    _dispatching = before;
    if (_dispatching == 0) flushRemovals();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    int before = _dispatching;
    ++_dispatching;
    for (auto* list : {&_listeners, &_pendingAdds})
        for (EventListener* l : *list)
            if (l->_type == type) unregister(l);
    _dispatching = before;
    if (_dispatching == 0) flushRemovals();
}

void EventDispatcher::removeAllEventListeners() {
    int before = _dispatching;
    ++_dispatching;
    for (auto* list : {&_listeners, &_pendingAdds})
        for (EventListener* l : *list) unregister(l);
    _dispatching = before;
    if (_dispatching == 0) flushRemovals();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setListenersPaused(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setListenersPaused(node, recursive, false);
}

void EventDispatcher::setListenersPaused(Node* node, bool recursive, bool paused) {
    if (!node) return;
    std::vector<Node*> nodes;
    collectTree(node, recursive, nodes);
    for (auto* list : {&_listeners, &_pendingAdds})
        for (EventListener* l : *list)
            if (l->_registered && std::find(nodes.begin(), nodes.end(), l->_node) != nodes.end())
                l->_paused = paused;
}

bool EventDispatcher::hasEventListenersForTarget(Node* node) const {
    for (auto* list : {&_listeners, &_pendingAdds})
        for (EventListener* l : *list)
            if (l->_registered && l->_node == node) return true;
    return false;
}

size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (auto* list : {&_listeners, &_pendingAdds})
        for (EventListener* l : *list)
            if (l->_registered) ++n;
    return n;
}

// Pending additions are merged first, so one that was added and removed within the same dispatch
// is dropped here as well. Call it only with _dispatching at zero, because it changes _listeners.
void EventDispatcher::flushRemovals() {
    for (EventListener* l : _pendingAdds) _listeners.push_back(l);
    _pendingAdds.clear();
    std::vector<EventListener*> gone;
    std::erase_if(_listeners, [&](EventListener* l) {
        if (l->_registered) return false;
        gone.push_back(l);
        return true;
    });
    // A claim holds a reference of its own, so it is released separately from the list's. A
    // removed listener thus gets no further part of a touch it had claimed.
    for (auto& [id, t] : _touches)
        std::erase_if(t.claimedBy, [](EventListener* l) {
            if (l->_registered) return false;
            l->release();
            return true;
        });
    for (EventListener* l : gone) l->release();
}

// Asked right before each callback rather than while ordering, so a pause, removal or disabling
// done by an earlier listener in the same event counts. Fixed-priority listeners have no node and
// skip the running test.
bool EventDispatcher::canReceive(EventListener* l) const {
    if (!l->_registered || !l->_enabled || l->_paused) return false;
    if (l->_node && !l->_node->isRunning()) return false;
    return true;
}

// Builds a new call order for one type. With fixed priorities 3, -1 and -5 and two node listeners
// the result is -5, -1, the two node listeners, 3.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) {
    std::vector<EventListener*> below, graph, above;
    for (EventListener* l : _listeners) {
        if (!l->_registered || l->_type != type) continue;
        if (l->_node)
            graph.push_back(l);
        else if (l->_fixedPriority < 0)
            below.push_back(l);
        else
            above.push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
        return a->_order < b->_order;
    };
    std::sort(below.begin(), below.end(), byPriority);
    std::sort(above.begin(), above.end(), byPriority);
    if (!graph.empty()) {
        // Front-most first: the reverse of the order nodes are drawn in
        // (hidden nodes keep their place).
        std::unordered_map<const Node*, size_t> rank;
        Scene* scene = Director::getInstance()->getRunningScene();
        std::vector<Node*> order = nodesInDrawOrder(scene, true);
        for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
        // Drops listeners whose node is not in the running scene's draw order. It also ensures
        // that the comparator's rank[] lookups find their keys and insert nothing during the sort.
        std::erase_if(graph, [&](EventListener* l) { return !rank.count(l->_node); });
        std::stable_sort(graph.begin(), graph.end(),
                         [&](const EventListener* a, const EventListener* b) {
                             size_t ra = rank[a->_node], rb = rank[b->_node];
                             // Rank 0 is drawn first, so rank 7 hears the event before rank 2.
                             if (ra != rb) return ra > rb;
                             return a->_order < b->_order;
                         });
    }
    std::vector<EventListener*> out;
    out.reserve(below.size() + graph.size() + above.size());
    out.insert(out.end(), below.begin(), below.end());
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), above.begin(), above.end());
    return out;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& point) {
    if (phase == TouchPhase::Began) {
        // A new touch with this id ends whatever was left of an old one.
        if (auto it = _touches.find(id); it != _touches.end()) {
            for (EventListener* l : it->second.claimedBy) l->release();
            it->second.touch->release();
            _touches.erase(it);
        }
        // The record is made even while dispatch is off, so hasTouchDown still reports the touch;
        // with no claimants its later moves reach nobody.
        ActiveTouch& active = _touches[id];
        active.touch = new Touch();
        active.touch->setTouchInfo(id, point, true);
        if (!_enabled) return;
        Touch* touch = active.touch;
        // A callback may end or restart this touch and release the record's reference. This one
        // keeps the object alive, and so keeps its address unique for the comparison below.
        touch->retain();
        ++_dispatching;
        for (EventListener* l : orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE)) {
            if (!_enabled) break;
            if (!canReceive(l)) continue;
            auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
            if (!tl->onTouchBegan) continue;
            Event ev(Event::Type::TOUCH);
            ev.setCurrentTarget(tl->_node);
            bool claimed = tl->onTouchBegan(touch, &ev);
            if (claimed && tl->_registered) {
                auto found = _touches.find(id);
                if (found == _touches.end() || found->second.touch != touch)
                    break;  // replaced meanwhile
                tl->retain();
                found->second.claimedBy.push_back(tl);
                // Swallowing counts only with a claim: if A claims without swallowing and B claims
                // with it, claimedBy is A, B and a later C is not asked.
                if (tl->isSwallowTouches()) break;
            }
            if (ev.isStopped()) break;
        }
        --_dispatching;
        touch->release();
        if (_dispatching == 0) flushRemovals();
        return;
    }

    auto it = _touches.find(id);
    if (it == _touches.end()) return;  // a move or end without a start
    Touch* touch = it->second.touch;
    touch->retain();
    touch->setTouchInfo(id, point, false);
    // The loop runs on a retained copy, since a callback can change claimedBy or erase the record.
    std::vector<EventListener*> claimed = it->second.claimedBy;
    for (EventListener* l : claimed) l->retain();
    const bool over = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // Done before the callbacks, so hasTouchDown no longer counts this touch in onTouchEnded and a
    // callback can begin a new one under the same id.
    if (over) {
        // The touch is finished whether or not anyone hears of it.
        for (EventListener* l : it->second.claimedBy) l->release();
        it->second.touch->release();
        _touches.erase(it);
    }
    if (_enabled) {
        ++_dispatching;
        for (EventListener* l : claimed) {
            if (!_enabled) break;
            // A paused claimant is passed over but keeps its claim, so after a resume it gets the
            // remaining moves.
            if (!canReceive(l)) continue;
            auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
            Event ev(Event::Type::TOUCH);
            ev.setCurrentTarget(tl->_node);
            const auto& fn = phase == TouchPhase::Moved   ? tl->onTouchMoved
                             : phase == TouchPhase::Ended ? tl->onTouchEnded
                                                          : tl->onTouchCancelled;
            if (fn) {
                auto call = fn;  // the listener may replace its own call-backs
                call(touch, &ev);
            }
            if (tl->isSwallowTouches() || ev.isStopped()) break;
        }
        --_dispatching;
    }
    for (EventListener* l : claimed) l->release();
    touch->release();
    if (_dispatching == 0) flushRemovals();
}

// Keys have no claims: a release is offered to the listeners in their order at that time, whether
// or not they got the press.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!_enabled) return;
    ++_dispatching;
    std::vector<EventListener*> list = orderedListeners(EventListener::Type::KEYBOARD);
    for (EventListener* l : list) l->retain();
    for (EventListener* l : list) {
        if (!_enabled) break;
        if (!canReceive(l)) continue;
        auto* kl = static_cast<EventListenerKeyboard*>(l);
        Event ev(Event::Type::KEYBOARD);
        ev.setCurrentTarget(kl->_node);
        auto fn = pressed ? kl->onKeyPressed : kl->onKeyReleased;
        if (fn) fn(key, &ev);
        if (ev.isStopped()) break;
    }
    for (EventListener* l : list) l->release();
    --_dispatching;
    if (_dispatching == 0) flushRemovals();
}

void EventDispatcher::reset() {
    for (auto& [id, t] : _touches) {
        for (EventListener* l : t.claimedBy) l->release();
        if (t.touch) t.touch->release();
    }
    _touches.clear();
    for (auto* list : {&_listeners, &_pendingAdds})
        for (EventListener* l : *list) {
            l->_registered = false;
            l->_node = nullptr;
        }
    // The lists are emptied before the releases, so a listener's destruction finds the dispatcher
    // already cleared.
    std::vector<EventListener*> all = _listeners;
    all.insert(all.end(), _pendingAdds.begin(), _pendingAdds.end());
    _listeners.clear();
    _pendingAdds.clear();
    for (EventListener* l : all) l->release();
    _enabled = true;
    _dispatching = 0;
}

}  // namespace ww
