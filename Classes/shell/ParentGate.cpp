/*
 * Turns a long enough touch on a small picture into one callback. A touch that begins on the node
 * schedules a step that adds up frame time and raises the fill. A lift, a cancel, a slide away or
 * a full count all end in letGo(), and _holding tells later touch events whether a hold is still
 * there to end.
 */
#include "shell/ParentGate.h"

#include <algorithm>

#include "engine/actions/action_interval.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"

using namespace ww;

namespace {
const char* const kHoldKey = "ParentGateHold";
// A hold of whole frames may fall short of the seconds by a rounding.
constexpr float kFrameSlack = 1e-4f;
// The fill drains this fast once the finger has gone.
constexpr float kDrainSeconds = 0.25f;
}  // namespace

ParentGate* ParentGate::create(std::function<void()> opened) {
    return makeAutoreleased<ParentGate>(std::move(opened));
}

// Only the disc and the listener are essential: without the fill or lock picture the gate still
// works, so _fill may stay null and is tested before use.
bool ParentGate::init(std::function<void()> opened) {
    if (!Node::init()) return false;
    _opened = std::move(opened);

    _disc = Sprite::create(kPicture);
    if (!_disc) return false;
    const Size size = _disc->getContentSize();
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _disc->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(_disc, 0);

    // The fill rises from the bottom as the hold goes on.
    if (Sprite* fillPicture = Sprite::create(kFillPicture)) {
        _fill = ProgressBar::create(fillPicture);
        if (_fill) {
            _fill->setMidpoint(Vec2(0.5f, 0));
            _fill->setBarChangeRate(Vec2(0, 1));
            _fill->setPercentage(0);
            _fill->setPosition(_disc->getPosition());
            addChild(_fill, 1);
        }
    }
    if (Sprite* lock = Sprite::create(kLockPicture)) {
        lock->setPosition(_disc->getPosition());
        addChild(lock, 2);
    }

    _listener = EventListenerTouchOneByOne::create();
    if (!_listener) return false;
    _listener->setSwallowTouches(true);  // a touch on the gate is the gate's alone
    _listener->onTouchBegan = [this](Touch* t, Event*) { return began(t); };
    _listener->onTouchMoved = [this](Touch* t, Event*) { moved(t); };
    _listener->onTouchEnded = [this](Touch*, Event*) { ended(); };
    _listener->onTouchCancelled = [this](Touch*, Event*) { ended(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

bool ParentGate::contains(Touch* touch, float slack) const {
    if (!isVisible() || !getParent()) return false;
    const Vec2 p = getParent()->convertToNodeSpace(touch->getLocation());
    Rect box = getBoundingBox();
    box.origin = box.origin - Vec2(slack, slack);
    // The origin moved by one slack, so the size grows by two: with 12, a span of 0 to 80 becomes
    // -12 to 92.
    box.size = Size(box.size.width + 2 * slack, box.size.height + 2 * slack);
    return box.containsPoint(p);
}

bool ParentGate::began(Touch* touch) {
    if (!contains(touch, 0)) return false;
    _holding = true;
    // A drain left from the last hold would pull the fill down while the step raises it.
    if (_fill) _fill->stopAllActions();
    schedule(
        [this](float dt) {
            _held = std::min(kHoldSeconds, _held + dt);
            if (_fill) _fill->setPercentage(100 * fill());
            if (_held < kHoldSeconds - kFrameSlack) return;
            // Ending the hold before the callback keeps it to one call per hold: the step is
            // unscheduled, and the later lift finds _holding false.
            letGo();
            if (_opened) _opened();
        },
        kHoldKey);
    return true;
}

void ParentGate::moved(Touch* touch) {
    if (_holding && !contains(touch, kSlack)) letGo();
}

void ParentGate::ended() {
    if (_holding) letGo();
}

// The hold is over, whichever way: the fill drains and the next hold starts
// from nothing.
void ParentGate::letGo() {
    _holding = false;
    _held = 0;
    unschedule(kHoldKey);
    // The time shrinks with the fill, so the speed stays the same: from 40 per cent it takes 0.25
    // * 40 / 100 = 0.1 seconds.
    if (_fill && _fill->getPercentage() > 0)
        _fill->runAction(ProgressTo::create(kDrainSeconds * _fill->getPercentage() / 100, 0));
}
