/*
 * Changes a node's position, scale, rotation, opacity, colour, image or progress over a duration,
 * and combines such changes in a row, side by side or in rounds. The action manager calls
 * startWithTarget() when an action is added, step() in later frames, and stop() once isDone()
 * turns true. The "By" classes hold a change and the "To" classes a goal; how far a goal lies from
 * the node is known only at the start, so values are captured there and not at creation.
 * Containers retain their parts and drive them from their own step(), so a part must not be added
 * to the manager as well.
 */
#pragma once
// Interval actions and the containers that combine them.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/types.h"

namespace ww {

// Only pointers to these two are used here, so their headers are not needed.
class Animation;
class SpriteFrame;

// ---- movement -------------------------------------------------------------
// Moves add up: a node moved by two actions at once (or moved by hand while
// one runs) keeps both changes.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // A position worked out from _start and _delta alone would overwrite what another action did
    // to the node since the last frame, so the last position is held as well.
    Vec2 _delta, _start, _previous, _end;
    bool _exactEnd = false;  // MoveTo: land on the given point
};

// Overrides the start but not update(), so the movement in each frame is MoveBy's. A change to
// MoveBy::update() therefore changes this class too.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    MoveTo* clone() const override;
    // The way back depends on where the node stood, which a goal alone does not tell, so there is
    // no reverse and callers must expect null. Passed straight to Sequence::create(a,
    // move->reverse()), the null is dropped and the sequence holds only a.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    // Held apart from the inherited _delta, which depends on where the node stands when the action
    // starts. The goal has to survive a start so that the action can be run again from another
    // place.
    Vec2 _to;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta, _start, _previous;
    float _height = 0;
    int _jumps = 1;
    // The same pair as in MoveBy: with the flag set, _end is the point to land on, so that
    // rounding in the steps cannot leave the node slightly beside it.
    bool _exactEnd = false;
    Vec2 _end;
};

// Like MoveTo, it replaces only the start and leaves the path to the base class's update().
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 _to;
};

// The same struct serves both Bézier classes with different meanings, so a config cannot be moved
// from one to the other unchanged. For a node at (100, 0), an endPosition of (50, 0) ends at (150,
// 0) with BezierBy and at (50, 0) with BezierTo.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Cubic Bézier from the start position; the points are relative to it.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig _config;
    Vec2 _start, _previous;
    bool _exactEnd = false;
    Vec2 _end;
};

// Points are absolute.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    // The absolute points as given. The inherited _config is relative to the start position, so it
    // can be filled only when the action starts.
    BezierConfig _toConfig;
};

// ---- scale and rotation -------------------------------------------------
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    bool initWithDuration(float duration, float sx, float sy);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startX = 1, _startY = 1, _endX = 1, _endY = 1;
};

// Here the "By" class derives from the "To" class, the other way round from the moves: once the
// start is known, the end scale is known too, and ScaleTo's update() does the rest.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s);
    static ScaleBy* create(float duration, float sx, float sy);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    // Held apart from the inherited _endX and _endY, because the end scale depends on the scale
    // the node has at the start. It has to be worked out anew each time the action starts.
    float _byX = 1, _byY = 1;
};

// Turns the short way round to the angle (degrees, clockwise positive).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // _diff is the signed turn, not the goal: from 350 to 10 degrees the short way is +20, where
    // plain subtraction would give -340 and spin the node almost all the way round.
    float _to = 0, _start = 0, _diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _by = 0, _start = 0;
};

// ---- opacity and tint ---------------------------------------------------
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _to = 255, _from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    // The return type is the shared base because an overriding method may narrow its return type
    // only to a class that is complete at this point, and FadeOut is declared further down.
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _to, _from;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    bool initWithDuration(float duration, int16_t dr, int16_t dg, int16_t db);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Signed and wider than a colour channel, because a change can be negative and can reach 255
    // either way. A _dr of -100 takes a red of 255 to 155.
    int16_t _dr = 0, _dg = 0, _db = 0;
    Color3B _from;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    // A delay changes nothing on the node; only its duration counts, for example as a gap between
    // two steps of a Sequence.
    void update(float) override {}
};

// ---- frames and progress --------------------------------------------------
// Shows an Animation's frames on a sprite; with the animation's
// restore-original-frame flag the sprite gets its old image back at the end.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate() = default;
    ~Animate() override;
    bool initWithAnimation(Animation* animation);
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The pointer is borrowed: the action's own reference keeps it alive, so a caller that needs
    // it for longer must retain it.
    Animation* getAnimation() const { return _animation; }
    int getCurrentFrameIndex() const { return _currentFrame; }

private:
    Animation* _animation = nullptr;        // retained
    SpriteFrame* _originalFrame = nullptr;  // retained
    std::vector<float> _splitTimes;
    // -1 is no valid index, so the first frame, index 0, still counts as a change.
    // getCurrentFrameIndex() returns -1 until a frame has been chosen.
    int _currentFrame = -1;
    unsigned _executedLoops = 0;
};

// On a ProgressBar: percentage from its current value (or `from`) to `to`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _to = 100, _from = 0;
};

// Both ends are given, so unlike ProgressTo it has nothing to capture at the start and can be
// reversed by swapping them.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool initWithDuration(float duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

private:
    float _from = 0, _to = 100;
};

// ---- containers ---------------------------------------------------------
// One step after another. The time left over when a step ends goes to the
// next step in the same frame, so instant steps fire in the frame the step
// before them ends. Each step starts (captures its start values) when the
// sequence reaches it.
class Sequence : public ActionInterval {
public:
    // Takes any number of actions of different types; the fold runs from left to right, so the
    // list keeps the order of the arguments. Nulls are skipped wherever they stand and do not end
    // the list: create(a, nullptr, b) gives a, b, and a closing nullptr in the argument list does
    // no harm.
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        std::vector<FiniteTimeAction*> list;
        (addPart(list, actions), ...);
        return createWithVector(list);
    }
    // Chosen for a braced list, create({a, b}). The entries go on to createWithVector() as they
    // are, without the null filter of the form above.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
        return createWithVector(std::vector<FiniteTimeAction*>(actions));
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    // Goes through the variadic create(), so a null a or b is left out.
    static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
        return create(a, b);
    }

    Sequence() = default;
    ~Sequence() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    // The manager asks this right after each step() and ends the action on true, so it has to stay
    // false until the last step has finished.
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    void updateTime(double time) override;
    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    static void addPart(std::vector<FiniteTimeAction*>& list, FiniteTimeAction* a) {
        if (a) list.push_back(a);
    }
    // A literal nullptr has its own type, std::nullptr_t, which the template passes on unchanged;
    // this overload takes it and adds nothing.
    static void addPart(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<double> _starts;
    size_t _current = 0;  // first step not yet finished
    // Reaching a step and starting it are separate: a step must capture its start values once,
    // when its turn comes, and not again in each frame it runs.
    bool _currentStarted = false;
};

// All parts at once; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        std::vector<FiniteTimeAction*> list;
        (addPart(list, actions), ...);
        return createWithVector(list);
    }
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
        return createWithVector(std::vector<FiniteTimeAction*>(actions));
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
        return create(a, b);
    }

    Spawn() = default;
    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    void updateTime(double time) override;

private:
    static void addPart(std::vector<FiniteTimeAction*>& list, FiniteTimeAction* a) {
        if (a) list.push_back(a);
    }
    static void addPart(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

    std::vector<FiniteTimeAction*> _actions;  // retained
    // One flag for each part, since parts end at different times. With parts of 1 s and 3 s the
    // first is finished at 1 s and must be left alone while the other runs on to 3 s.
    std::vector<bool> _finished;
};

// The inner action `times` times in a row (4294967295 is "until stopped").
// Each round restarts the inner action, so "to" actions start from where
// the last round left the node.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat() = default;
    ~Repeat() override;
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    void updateTime(double time) override;
    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned getTimes() const { return _times; }

private:
    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned _times = 1;
    // Rounds finished so far, to be measured against _times.
    unsigned _done = 0;
    double _innerDuration = 0;
};

// isDone() is false for good, so the manager goes on stepping this until it is removed. There is
// no total length to take a fraction of, hence the empty update(): all the work is in step(). It
// takes an ActionInterval, where Repeat accepts any FiniteTimeAction.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    RepeatForever() = default;
    ~RepeatForever() override;
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float) override {}
    ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionInterval* _inner = nullptr;  // retained
};

}  // namespace ww
