/*
 * Turns elapsed seconds into calls of update() for timed, instant and speed-scaled actions.
 * Starting an action records its target and rewinds it, step() then advances it frame by frame,
 * and stop() drops the target. A caller can instead place a finite action at an absolute time
 * through updateTime(), which leaves _elapsed untouched.
 */
#include "engine/actions/action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace ww {

namespace {
// Frame times are sums of 1/60 in float; this absorbs their rounding so an
// action ends on the frame its time is up.
constexpr double kEps = 1e-5;
}  // namespace

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    _originalTarget = _target = target;
}

void Action::stop() {
    _target = nullptr;
}
void Action::step(float) {}
void Action::update(float) {}

void FiniteTimeAction::updateTime(double time) {
    if (_duration <= 0) {
        update(1);
        return;
    }
    double t = time / _duration;
    // The tolerance is kEps seconds for durations above 1 and kEps of t below that: at 2 s, t
    // snaps to 1 when within 0.000005 of it, which is 0.00001 s.
    if (std::fabs(t - 1.0) < kEps / std::max(1.0, double(_duration))) t = 1.0;
    update(float(t));
}

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(0.0f, duration);
    _elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const {
    return _elapsed + kEps >= _duration;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    if (_elapsed + kEps >= _duration) {
        update(1.0f);
    } else {
        // The lower clamp matters when time runs backwards, as under a Speed with a negative
        // factor.
        update(float(std::max(0.0, _elapsed / _duration)));
    }
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

// Only this path sets _done; updateTime() runs update(1) and leaves it as it was.
void ActionInstant::step(float) {
    update(1);
    _done = true;
}

// ---- Speed ----------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) {
    return makeAutoreleased<Speed>(action, speed);
}

Speed::~Speed() {
    if (_inner) _inner->release();
}

bool Speed::init(ActionInterval* action, float speed) {
    if (!action) return false;
    _inner = action;
    _inner->retain();
    _speed = speed;
    return true;
}

Speed* Speed::clone() const {
    return _inner ? create(_inner->clone(), _speed) : nullptr;
}
Speed* Speed::reverse() const {
    ActionInterval* r = _inner ? _inner->reverse() : nullptr;
    return r ? create(r, _speed) : nullptr;
}
bool Speed::isDone() const {
    return _inner->isDone();
}
void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}
void Speed::stop() {
    _inner->stop();
    Action::stop();
}
void Speed::step(float dt) {
    // At speed 2 a frame of 0.1 s moves the inner action by 0.2 s; at speed 0 it stands still.
    _inner->step(dt * _speed);
}

}  // namespace ww
