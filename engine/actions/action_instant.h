/*
 * Declares actions that take no time and change a node, flip a sprite or make a call. Arguments go
 * through create() into private fields set by init(), update() applies them, and clone() and
 * reverse() build new actions from them.
 */
#pragma once
// Instant actions: they act on their first step (or the moment a sequence
// reaches them).
#include <functional>

#include "engine/actions/action.h"
#include "engine/base/types.h"

namespace ww {

// reverse() is typed as the base because the counterpart, Hide, is not a Show. Classes that
// reverse to their own kind return their own type.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    void update(float) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

// Keeps just the destination, not the position it replaces, so it declares no reverse() of its
// own.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position) {
        _position = position;
        return true;
    }
    void update(float) override;
    Place* clone() const override;

private:
    Vec2 _position;
};

class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    bool init(bool flipped) {
        _flipped = flipped;
        return true;
    }
    void update(float) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

private:
    bool _flipped = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    bool init(bool flipped) {
        _flipped = flipped;
        return true;
    }
    void update(float) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

private:
    bool _flipped = false;
};

// Removes its target from the parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
public:
    // The flag goes unchanged to removeFromParentAndCleanup(), and to copies and reverses as well.
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) {
        _cleanup = cleanup;
        return true;
    }
    void update(float) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

private:
    bool _cleanup = true;
};

// An empty function is allowed and makes update() do nothing. Captures live as long as the action
// or a clone of it, so a capture that retains the node running the action also keeps that node
// alive.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    // Taken by value and moved, so a temporary function is not copied on its way into the field.
    bool init(std::function<void()> fn) {
        _fn = std::move(fn);
        return true;
    }
    void update(float) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    std::function<void()> _fn;
};

// The call-back gets the action's target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn) {
        _fn = std::move(fn);
        return true;
    }
    void update(float) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    // Receives a plain pointer without ownership; a call-back that stores the node for later must
    // retain it.
    std::function<void(Node*)> _fn;
};

}  // namespace ww
