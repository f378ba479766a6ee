#pragma once
// Delivers touches and keys to listeners. Order: fixed priorities below
// zero, then node-bound listeners front-most node first (reverse draw
// order), then fixed priorities above zero. Listeners never swallow unless
// asked. While the dispatcher is switched off nothing at all is delivered.
// Listeners of nodes that are not running, or are paused, get nothing.
// Adding and removing listeners inside a callback is safe: additions take
// part from the next event, removals at once.
#include <map>
#include <set>
#include <vector>

#include "engine/input/event_listener.h"

namespace ww {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    bool hasEventListenersForTarget(Node* node) const;

    // The global dispatch switch.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Delivery (the director calls these at the start of a frame).
    void dispatchTouch(TouchPhase phase, int id, const Vec2& designPoint);
    void dispatchKey(KeyCode key, bool pressed);

    size_t listenerCount() const;
    // A touch has begun and not ended yet (delivered or not: the switch
    // being off does not matter).
    bool hasTouchDown() const { return !_touches.empty(); }
    // Claimed touches and listeners go; the switch comes back on.
    void reset();

private:
    void setListenersPaused(Node* node, bool recursive, bool paused);
    std::vector<EventListener*> orderedListeners(EventListener::Type type);
    bool canReceive(EventListener* l) const;
    void addListener(EventListener* l);
    void unregister(EventListener* l);
    void flushRemovals();

    std::vector<EventListener*> _listeners;    // retained
    std::vector<EventListener*> _pendingAdds;  // retained, added after dispatch
    int _dispatching = 0;
    bool _enabled = true;
    uint64_t _nextOrder = 1;
    struct ActiveTouch {
        Touch* touch = nullptr;                 // retained
        std::vector<EventListener*> claimedBy;  // retained
    };
    std::map<int, ActiveTouch> _touches;
};

}  // namespace ww
