#pragma once
// Actions change a node over time. The action manager steps them once per
// frame. An interval action maps elapsed / duration to t in [0, 1] and
// calls update(t); it reaches t = 1 exactly on the frame its time is up.
// Work started during frame N first advances in frame N + 1.
//
// A custom timed action subclasses ActionInterval: override
// startWithTarget (call the base first), update(t), and stop if needed, and
// clone().
#include "engine/base/ref.h"

namespace ww {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    ~Action() override;

    virtual Action* clone() const = 0;
    // The action that undoes this one; null where there is none.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Called when the action finishes by itself (not when it is removed).
    virtual void stop();
    // One frame of dt seconds.
    virtual void step(float dt);
    // t in [0, 1]; eased actions may pass values slightly outside.
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* target) { _originalTarget = target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    unsigned getFlags() const { return _flags; }
    void setFlags(unsigned f) { _flags = f; }

protected:
    Action() = default;
    Node* _target = nullptr;  // not retained (the action manager retains it)
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    unsigned _flags = 0;
};

// An action with a duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

    // Brings the action to `time` seconds after its start; containers
    // (sequence, spawn, repeat) drive their parts through this so that no
    // time is lost between steps. The default maps time / duration to t.
    virtual void updateTime(double time);

protected:
    float _duration = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    double getElapsed() const { return _elapsed; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    // Makes `amplitudeRate` available to actions that shake (unused by most).
    void setAmplitudeRate(float r) { _amplitudeRate = r; }
    float getAmplitudeRate() const { return _amplitudeRate; }

protected:
    double _elapsed = 0;
    float _amplitudeRate = 1;
};

// Zero duration: update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void updateTime(double) override { update(1); }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    bool _done = false;
};

// Runs an interval action faster or slower.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    Speed() = default;
    ~Speed() override;
    bool init(ActionInterval* action, float speed);
    float getSpeed() const { return _speed; }
    void setSpeed(float s) { _speed = s; }
    ActionInterval* getInnerAction() const { return _inner; }

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

private:
    ActionInterval* _inner = nullptr;  // retained
    float _speed = 1;
};

}  // namespace ww
