#include "engine/input/touch.h"

#include "engine/input/event_listener.h"
#include "engine/scene/director.h"

namespace ww {

Vec2 Touch::getLocationInView() const {
    return Director::getInstance()->convertToUI(_point);
}

void Touch::setTouchInfo(int id, Vec2 point, bool start) {
    _id = id;
    if (start) {
        _startPoint = _prevPoint = _point = point;
    } else {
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
