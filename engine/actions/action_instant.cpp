/*
 * Carries out actions whose whole effect happens in one update() call. The time argument is
 * ignored, so a second call applies the effect again in full. Copies and reverses are built
 * through create() from the stored arguments, which leaves the running action untouched.
 */
#include "engine/actions/action_instant.h"

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace ww {

Show* Show::create() {
    return makeAutoreleased<Show>();
}
void Show::update(float) {
    if (_target) _target->setVisible(true);
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return makeAutoreleased<Hide>();
}
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return makeAutoreleased<ToggleVisibility>();
}
void ToggleVisibility::update(float) {
    // Reads the state at the moment of the call, so two toggles cancel out and the reverse is
    // another toggle.
    if (_target) _target->setVisible(!_target->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

Place* Place::create(const Vec2& position) {
    return makeAutoreleased<Place>(position);
}
void Place::update(float) {
    if (_target) _target->setPosition(_position);
}
Place* Place::clone() const {
    return create(_position);
}

FlipX* FlipX::create(bool flipped) {
    return makeAutoreleased<FlipX>(flipped);
}
void FlipX::update(float) {
    // The cast gives null for a missing target or one that is no Sprite, and the action then does
    // nothing.
    if (auto* s = dynamic_cast<Sprite*>(_target)) s->setFlippedX(_flipped);
}
FlipX* FlipX::clone() const {
    return create(_flipped);
}
FlipX* FlipX::reverse() const {
    // Sets the opposite flag, not the one the sprite had before: FlipX(true) reverses to
    // FlipX(false) even if the sprite was already flipped.
    return create(!_flipped);
}

FlipY* FlipY::create(bool flipped) {
    return makeAutoreleased<FlipY>(flipped);
}
void FlipY::update(float) {
    if (auto* s = dynamic_cast<Sprite*>(_target)) s->setFlippedY(_flipped);
}
FlipY* FlipY::clone() const {
    return create(_flipped);
}
FlipY* FlipY::reverse() const {
    return create(!_flipped);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return makeAutoreleased<RemoveSelf>(cleanup);
}
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}
// A removal cannot be played backwards, so the reverse is the same removal. Returning an action
// rather than null keeps a sequence that holds it reversible.
RemoveSelf* RemoveSelf::reverse() const {
    return create(_cleanup);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return makeAutoreleased<CallFunc>(std::move(fn));
}
void CallFunc::update(float) {
    if (!_fn) return;
    // The call-back may stop this very action or drop its node.
    RefPtr<CallFunc> keep(this);
    // The local copy keeps the function and its captures alive while it runs, even if init()
    // replaces _fn meanwhile.
    auto fn = _fn;
    fn();
}
CallFunc* CallFunc::clone() const {
    return create(_fn);
}
// The inverse of a call-back is unknown, so the reverse makes the same call.
CallFunc* CallFunc::reverse() const {
    return clone();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return makeAutoreleased<CallFuncN>(std::move(fn));
}
void CallFuncN::update(float) {
    if (!_fn) return;
    RefPtr<CallFuncN> keep(this);
    auto fn = _fn;
    // The target is handed over as it stands, null included.
    fn(_target);
}
CallFuncN* CallFuncN::clone() const {
    return create(_fn);
}
CallFuncN* CallFuncN::reverse() const {
    return clone();
}

}  // namespace ww
