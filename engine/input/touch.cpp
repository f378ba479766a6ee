/*
 * Records a finger's successive positions and creates both kinds of listener as autoreleased
 * objects.
 */
#include "engine/input/touch.h"

#include "engine/input/event_listener.h"

namespace ww {

void Touch::setTouchInfo(int id, Vec2 point, bool start) {
    _id = id;
    if (start) {
        _startPoint = _prevPoint = _point = point;
    } else {
        // Saved before the overwrite: going from (10, 20) to (13, 24) gives a delta of (3, 4).
        _prevPoint = _point;
        _point = point;
    }
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return makeAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return makeAutoreleased<EventListenerKeyboard>();
}

}  // namespace ww
