/*
 * Implements timed actions that change a node's properties, sprite frames or progress, and
 * containers that play other actions in order, together or repeatedly. A simple action reads the
 * node's state in startWithTarget(), and update(t) then sets the value for the fraction t,
 * reaching the end value exactly at t = 1. Sequence, Spawn and Repeat work in seconds instead:
 * step() and update() both lead to updateTime(), which hands time to the children and stops those
 * that are over. Containers retain their children, and after finishing one they leave at once if
 * the action has been cancelled.
 */
#include "engine/actions/action_interval.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/scene/animation.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"

namespace ww {

namespace {
// Slack in seconds for comparing summed frame times with the ends of parts. Such sums rarely hit
// an end exactly, and without the slack a part could finish a frame late.
constexpr double kEps = 1e-5;

// True once the action being stepped has been removed (its node stopped its
// actions or was cleaned up): containers then run none of their later parts.
bool stepCancelled() {
    return Director::getInstance()->getActionManager()->isStepCancelled();
}

// Builds T in two phases, through whichever initWithDuration() overload fits the arguments. The
// result is autoreleased, so a caller that wants to keep it must retain it. A failed allocation or
// init gives nullptr, and delete on null does nothing.
template <class T, class... A>
T* make(A&&... a) {
    T* p = new (std::nothrow) T();
    if (p && p->initWithDuration(std::forward<A>(a)...)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// Lands exactly on `to` at t = 1 (plain interpolation may miss by a rounding).
float lerpTo(float from, float to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

// Rounds to the nearest whole number, then limits it, so curves that pass outside [0, 1] cannot
// wrap a channel round: 260.4 gives 255, and -3 gives 0 rather than 253.
uint8_t clampByte(float v) {
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// Every part needs its own copy, since a part carries its own target and progress. The vector
// holds no references; the container built from it retains the copies in init().
std::vector<FiniteTimeAction*> clones(const std::vector<FiniteTimeAction*>& list) {
    std::vector<FiniteTimeAction*> out;
    for (auto* a : list) out.push_back(a->clone());
    return out;
}
}  // namespace

// ---- MoveBy / MoveTo -------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return make<MoveBy>(duration, delta);
}
bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    _delta = delta;
    return true;
}
MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}
MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // _previous starts at the node's own position, so the first update() sees no outside move.
    _start = _previous = target->getPosition();
    _end = _start + _delta;
}
void MoveBy::update(float t) {
    if (!_target) return;
    // Someone else moved the node since our last step: keep their change.
    Vec2 diff = _target->getPosition() - _previous;
    // Shifting both ends lets two moves on one node add up. If something else pushes the node 5 to
    // the right, a path from 0 to 100 becomes one from 5 to 105.
    _start += diff;
    _end += diff;
    Vec2 p = t == 1.0f ? _end : _start + _delta * t;
    _target->setPosition(p);
    _previous = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return make<MoveTo>(duration, position);
}
bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    ActionInterval::initWithDuration(duration);
    _to = position;
    return true;
}
MoveTo* MoveTo::clone() const {
    return create(_duration, _to);
}
void MoveTo::startWithTarget(Node* target) {
    // The base call has to come first, because it records _start, from which the real delta
    // follows. The end it computes rests on the old delta, so _end is then set straight from _to,
    // which also avoids a rounding miss.
    MoveBy::startWithTarget(target);
    _delta = _to - _start;
    _end = _to;
}

// ---- JumpBy / JumpTo --------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}
bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    ActionInterval::initWithDuration(duration);
    _delta = delta;
    _height = height;
    // At least one hop: with 0 the fraction in update() would stay 0 and the arc would vanish.
    _jumps = std::max(1, jumps);
    return true;
}
JumpBy* JumpBy::clone() const {
    return create(_duration, _delta, _height, _jumps);
}
JumpBy* JumpBy::reverse() const {
    return create(_duration, -_delta, _height, _jumps);
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
    _end = _start + _delta;
}
void JumpBy::update(float t) {
    if (!_target) return;
    Vec2 diff = _target->getPosition() - _previous;
    _start += diff;
    _end += diff;
    Vec2 p;
    if (t == 1.0f) {
        p = _end;
    } else {
        // frac is the progress within the current hop, and 4 * frac * (1 - frac) is a parabola
        // that is 0 at both ends and 1 in the middle. With 2 jumps of height 50, t = 0.25 gives
        // frac 0.5 and the full 50 above the straight line, while t = 0.5 gives frac 0, a landing.
        float frac = std::fmod(t * _jumps, 1.0f);
        float y = _height * 4 * frac * (1 - frac) + _delta.y * t;
        p = _start + Vec2(_delta.x * t, y);
    }
    _target->setPosition(p);
    _previous = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return make<JumpTo>(duration, position, height, jumps);
}
bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    // The zero delta is a placeholder; the real one depends on where the node is when the action
    // starts.
    JumpBy::initWithDuration(duration, Vec2(), height, jumps);
    _to = position;
    return true;
}
JumpTo* JumpTo::clone() const {
    return create(_duration, _to, _height, _jumps);
}
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _to - _start;
    _end = _to;
}

// ---- Bézier -----------------------------------------------------------------

namespace {
// One axis of a cubic Bézier curve from a to d, with b and c pulling on the path. The four weights
// add up to 1. For 0, 0, 100, 100 at t = 0.5 the terms are 0, 0, 37.5 and 12.5, which gives 50.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& c) {
    return make<BezierBy>(duration, c);
}
bool BezierBy::initWithDuration(float duration, const BezierConfig& c) {
    ActionInterval::initWithDuration(duration);
    _config = c;
    return true;
}
BezierBy* BezierBy::clone() const {
    return create(_duration, _config);
}
// Walks the same curve from its far end: the control points swap places, and all points become
// relative to the old end. With end (100, 0) and controls (20, 50) and (80, 50), the new end is
// (-100, 0) and the new controls are (-20, 50) and (-80, 50).
BezierBy* BezierBy::reverse() const {
    BezierConfig r;
    r.endPosition = -_config.endPosition;
    r.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    r.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    return create(_duration, r);
}
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
    _end = _start + _config.endPosition;
}
void BezierBy::update(float t) {
    if (!_target) return;
    Vec2 diff = _target->getPosition() - _previous;
    _start += diff;
    _end += diff;
    Vec2 p;
    if (t == 1.0f) {
        p = _end;
    } else {
        p = _start + Vec2(bezierAt(0, _config.controlPoint_1.x, _config.controlPoint_2.x,
                                   _config.endPosition.x, t),
                          bezierAt(0, _config.controlPoint_1.y, _config.controlPoint_2.y,
                                   _config.endPosition.y, t));
    }
    _target->setPosition(p);
    _previous = p;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& c) {
    return make<BezierTo>(duration, c);
}
bool BezierTo::initWithDuration(float duration, const BezierConfig& c) {
    ActionInterval::initWithDuration(duration);
    _toConfig = c;
    return true;
}
BezierTo* BezierTo::clone() const {
    return create(_duration, _toConfig);
}
void BezierTo::startWithTarget(Node* target) {
    Vec2 s = target->getPosition();
    // The absolute points are made relative before the base start, which computes _end from
    // _config. _toConfig stays untouched, so the action can start again from another position.
    _config.endPosition = _toConfig.endPosition - s;
    _config.controlPoint_1 = _toConfig.controlPoint_1 - s;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - s;
    BezierBy::startWithTarget(target);
    _end = _toConfig.endPosition;
}

// ---- scale and rotation -------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float s) {
    return make<ScaleTo>(duration, s, s);
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return make<ScaleTo>(duration, sx, sy);
}
bool ScaleTo::initWithDuration(float duration, float sx, float sy) {
    ActionInterval::initWithDuration(duration);
    _endX = sx;
    _endY = sy;
    return true;
}
ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}
// The starting scale is read on every start, so a repeated action goes on from the scale the node
// has by then.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(lerpTo(_startX, _endX, t));
    _target->setScaleY(lerpTo(_startY, _endY, t));
}

ScaleBy* ScaleBy::create(float duration, float s) {
    return create(duration, s, s);
}
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    // The factors also land in the end scales for now; startWithTarget() replaces those with
    // products once the starting scale is known. _byX and _byY keep the factors themselves for
    // clone(), reverse() and later starts.
    ScaleBy* a = make<ScaleBy>(duration, sx, sy);
    if (a) {
        a->_byX = sx;
        a->_byY = sy;
    }
    return a;
}
ScaleBy* ScaleBy::clone() const {
    return create(_duration, _byX, _byY);
}
ScaleBy* ScaleBy::reverse() const {
    // The reverse divides, so a factor of 2 becomes 0.5. A factor of 0 has no inverse, and the
    // null result makes a sequence, spawn or repeat around it return null from reverse() too.
    if (_byX == 0 || _byY == 0) return nullptr;
    return create(_duration, 1 / _byX, 1 / _byY);
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Starting at 1.5 with factor 2 ends at 3; a second round starts at 3 and ends at 6.
    _endX = _startX * _byX;
    _endY = _startY * _byY;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return make<RotateTo>(duration, degrees);
}
bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    _to = degrees;
    return true;
}
RotateTo* RotateTo::clone() const {
    return create(_duration, _to);
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.0f);
    _diff = _to - _start;
    // From 350 to 10 the difference is -340, and adding 360 makes it 20, so the node turns 20
    // degrees onwards instead of 340 back. A difference of exactly 180 is left alone.
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}
void RotateTo::update(float t) {
    // The short way round, ending on the angle asked for (not 370 for 10).
    if (_target) _target->setRotation(t == 1.0f ? _to : _start + _diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return make<RotateBy>(duration, degrees);
}
bool RotateBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    _by = degrees;
    return true;
}
RotateBy* RotateBy::clone() const {
    return create(_duration, _by);
}
RotateBy* RotateBy::reverse() const {
    return create(_duration, -_by);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angle is taken unreduced and nothing is wrapped later, so turning by 720 really makes
    // two full turns.
    _start = target->getRotation();
}
void RotateBy::update(float t) {
    if (_target) _target->setRotation(lerpTo(_start, _start + _by, t));
}

// ---- opacity and tint ---------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return make<FadeTo>(duration, opacity);
}
bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    _to = opacity;
    return true;
}
FadeTo* FadeTo::clone() const {
    return create(_duration, _to);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}
void FadeTo::update(float t) {
    if (!_target) return;
    _target->setOpacity(t == 1.0f ? _to : clampByte(_from + (float(_to) - _from) * t));
}

FadeIn* FadeIn::create(float duration) {
    return make<FadeIn>(duration, uint8_t(255));
}
FadeIn* FadeIn::clone() const {
    return create(_duration);
}
// Both fades begin at the node's current opacity, so a fade-out on a node that is already
// transparent shows no change.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}
FadeOut* FadeOut::create(float duration) {
    return make<FadeOut>(duration, uint8_t(0));
}
FadeOut* FadeOut::clone() const {
    return create(_duration);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return make<TintTo>(duration, Color3B{r, g, b});
}
TintTo* TintTo::create(float duration, const Color3B& c) {
    return make<TintTo>(duration, c);
}
bool TintTo::initWithDuration(float duration, const Color3B& c) {
    ActionInterval::initWithDuration(duration);
    _to = c;
    return true;
}
TintTo* TintTo::clone() const {
    return create(_duration, _to);
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}
void TintTo::update(float t) {
    if (!_target) return;
    if (t == 1.0f) {
        _target->setColor(_to);
        return;
    }
    _target->setColor({clampByte(_from.r + (float(_to.r) - _from.r) * t),
                       clampByte(_from.g + (float(_to.g) - _from.g) * t),
                       clampByte(_from.b + (float(_to.b) - _from.b) * t)});
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return make<TintBy>(duration, dr, dg, db);
}
bool TintBy::initWithDuration(float duration, int16_t dr, int16_t dg, int16_t db) {
    ActionInterval::initWithDuration(duration);
    _dr = dr;
    _dg = dg;
    _db = db;
    return true;
}
TintBy* TintBy::clone() const {
    return create(_duration, _dr, _dg, _db);
}
// Negates the offsets, which gives the old colour back only if no channel hit a limit: 200 plus
// 100 stops at 255, and the reverse then goes down to 155.
TintBy* TintBy::reverse() const {
    return create(_duration, int16_t(-_dr), int16_t(-_dg), int16_t(-_db));
}
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}
void TintBy::update(float t) {
    if (!_target) return;
    _target->setColor(
        {clampByte(_from.r + _dr * t), clampByte(_from.g + _dg * t), clampByte(_from.b + _db * t)});
}

DelayTime* DelayTime::create(float duration) {
    return make<DelayTime>(duration);
}
DelayTime* DelayTime::clone() const {
    return create(_duration);
}
// A pause is the same backwards. Returning a copy rather than null lets a sequence with pauses be
// reversed.
DelayTime* DelayTime::reverse() const {
    return create(_duration);
}

// ---- Animate ------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    // Does not use make(), because the duration comes from the animation instead of from the
    // caller.
    Animate* a = new (std::nothrow) Animate();
    if (a && a->initWithAnimation(animation)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

Animate::~Animate() {
    if (_animation) _animation->release();
    if (_originalFrame) _originalFrame->release();
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    float single = animation->getDuration();
    ActionInterval::initWithDuration(single * animation->getLoops());
    _animation = animation;
    _animation->retain();
    _splitTimes.clear();
    float acc = 0;
    for (AnimationFrame* f : animation->getFrames()) {
        _splitTimes.push_back(single > 0 ? acc * animation->getDelayPerUnit() / single : 0);
        acc += f->getDelayUnits();
    }
    return true;
}

Animate* Animate::clone() const {
    return create(_animation->clone());
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    const auto& list = _animation->getFrames();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        frames.push_back((*it)->getSpriteFrame());
    Animation* a = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(),
                                                     _animation->getLoops());
    if (!a) return nullptr;
    // The factory above takes no restore flag, so it is carried over by hand.
    a->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(a);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Lets go of the frame saved by an earlier run; otherwise each restart, as in a repeat, would
    // leak one reference.
    if (_originalFrame) {
        _originalFrame->release();
        _originalFrame = nullptr;
    }
    if (auto* s = dynamic_cast<Sprite*>(target); s && _animation->getRestoreOriginalFrame()) {
        _originalFrame = s->getSpriteFrame();
        // Needs its own reference, as the sprite may let go of this frame once the animation sets
        // another.
        if (_originalFrame) _originalFrame->retain();
    }
    // -1 matches no frame index, so the first update() sets a picture even when it is frame 0.
    _currentFrame = -1;
    _executedLoops = 0;
}

void Animate::stop() {
    // The saved frame goes back before the base stop(), while _target is still needed.
    if (auto* s = dynamic_cast<Sprite*>(_target);
        s && _originalFrame && _animation->getRestoreOriginalFrame())
        s->setSpriteFrame(_originalFrame);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* s = dynamic_cast<Sprite*>(_target);
    const auto& frames = _animation->getFrames();
    if (!s || frames.empty()) return;
    int idx = 0;
    // The end is handled apart, because the loop fraction below would come out as 0 at t = 1 and
    // show the first frame.
    if (t >= 1.0f) {
        idx = int(frames.size()) - 1;
    } else if (t > 0) {
        // The fractional part is the place within the current pass: with 3 loops, t = 0.5 gives
        // 1.5, halfway through the second pass.
        double local = double(t) * std::max(1u, _animation->getLoops());
        local -= std::floor(local);
        // The last frame that starts no later than local wins. The small margin keeps rounding
        // from showing a frame late.
        for (size_t i = 0; i < _splitTimes.size(); ++i)
            if (_splitTimes[i] <= local + 1e-6) idx = int(i);
    }
    // The sprite is touched only when the index changes, so a picture set from outside stays until
    // the next switch.
    if (idx != _currentFrame) {
        s->setSpriteFrame(frames[size_t(idx)]->getSpriteFrame());
        _currentFrame = idx;
    }
}

// ---- progress -----------------------------------------------------------------

ProgressTo* ProgressTo::create(float duration, float percent) {
    return make<ProgressTo>(duration, percent);
}
bool ProgressTo::initWithDuration(float duration, float percent) {
    ActionInterval::initWithDuration(duration);
    _to = percent;
    return true;
}
ProgressTo* ProgressTo::clone() const {
    return create(_duration, _to);
}
void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // On a node that is no ProgressBar the action changes nothing and just takes up its time.
    if (auto* bar = dynamic_cast<ProgressBar*>(target)) _from = bar->getPercentage();
}
void ProgressTo::update(float t) {
    if (auto* bar = dynamic_cast<ProgressBar*>(_target)) bar->setPercentage(lerpTo(_from, _to, t));
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return make<ProgressFromTo>(duration, from, to);
}
bool ProgressFromTo::initWithDuration(float duration, float from, float to) {
    ActionInterval::initWithDuration(duration);
    _from = from;
    _to = to;
    return true;
}
ProgressFromTo* ProgressFromTo::clone() const {
    return create(_duration, _from, _to);
}
// Both ends are stored, so swapping them gives an exact reverse that does not depend on the bar's
// current value.
ProgressFromTo* ProgressFromTo::reverse() const {
    return create(_duration, _to, _from);
}
void ProgressFromTo::update(float t) {
    if (auto* bar = dynamic_cast<ProgressBar*>(_target)) bar->setPercentage(lerpTo(_from, _to, t));
}

// ---- Sequence -----------------------------------------------------------------

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(actions);
}

Sequence::~Sequence() {
    for (auto* a : _actions) a->release();
}

// Null entries are skipped and the rest still plays, but a list with nothing left is refused.
// _starts holds the sum of the durations before each part: parts of 1, 0 and 2 s start at 0, 1 and
// 1, for a total of 3. Parts retained before a refusal are released by the destructor.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (auto* a : actions) {
        if (!a) continue;
        // Such an action has duration 0, so updateTime() would take it for an instant step and
        // stop it at once.
        if (dynamic_cast<RepeatForever*>(a)) {
            logTag("actions", "a sequence cannot hold a repeat-forever step");
            return false;
        }
        a->retain();
        _actions.push_back(a);
        _starts.push_back(total);
        total += a->getDuration();
    }
    if (_actions.empty()) return false;
    ActionInterval::initWithDuration(float(total));
    return true;
}

Sequence* Sequence::clone() const {
    return createWithVector(clones(_actions));
}

// Reverses each part and the order. One part without a reverse makes the whole result null, rather
// than a sequence that silently leaves a step out.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> r;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* a = (*it)->reverse();
        if (!a) return nullptr;
        r.push_back(a);
    }
    return createWithVector(r);
}

bool Sequence::isDone() const {
    return ActionInterval::isDone();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No part is started here. updateTime() starts each one when its turn comes, so that it reads
    // the node as the part before left it.
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the current part can be running: earlier ones were stopped as they finished, and later
    // ones have not started.
    if (_current < _actions.size() && _currentStarted) _actions[_current]->stop();
    ActionInterval::stop();
}

void Sequence::step(float dt) {
    _elapsed += dt;
    // Passes seconds on as a double instead of going through a fraction, and snaps to the full
    // duration when close, so the last part reaches its end.
    updateTime(_elapsed + kEps >= _duration ? double(_duration) : _elapsed);
}

void Sequence::update(float t) {
    // The time is not limited to the duration, because an eased t may lie below 0 or above 1.
    updateTime(double(t) * _duration);
}

// Moves forward as far as the time reaches, so one long frame can finish several parts: with parts
// of 0.1 s, time 0.25 completes two and puts the third at 0.05. Finished parts are not reopened
// when time runs backwards.
void Sequence::updateTime(double time) {
    const size_t n = _actions.size();
    while (_current < n) {
        FiniteTimeAction* a = _actions[_current];
        const double start = _starts[_current], d = a->getDuration(), end = start + d;
        if (!_currentStarted) {
            if (_current > 0 && time + kEps < start) return;  // eased time went back
            a->startWithTarget(_target);
            _currentStarted = true;
        }
        const bool last = _current + 1 == n;
        // A last part with a length is not closed here, since eased time may pass its end and come
        // back; it stays current until stop(). An instant last part has no range to follow, so it
        // runs once and is done.
        if (time + kEps >= end && (!last || d <= 0)) {
            // This step is over; the rest of the time goes to the next one.
            a->updateTime(d);
            a->stop();
            // Moves on before looking for a cancel: this part is already stopped, and a later
            // stop() of the sequence must not stop it again.
            ++_current;
            _currentStarted = false;
            if (stepCancelled()) return;
            continue;
        }
        double local = time - start;
        // Negative time reaches only the first part, where a curve may dip below the start. Later
        // parts are held at their beginning.
        if (_current > 0 && local < 0) local = 0;
        // Snaps a near miss to the part's full duration, so the part sees its exact end.
        if (std::fabs(local - d) < kEps) local = d;
        a->updateTime(local);
        return;
    }
}

// ---- Spawn --------------------------------------------------------------------

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Spawn>(actions);
}

Spawn::~Spawn() {
    for (auto* a : _actions) a->release();
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (auto* a : actions) {
        if (!a) continue;
        // Refused for the same reason as in a sequence: its duration of 0 would have it stopped on
        // the first update.
        if (dynamic_cast<RepeatForever*>(a)) {
            logTag("actions", "a spawn cannot hold a repeat-forever part");
            return false;
        }
        a->retain();
        _actions.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    if (_actions.empty()) return false;
    ActionInterval::initWithDuration(longest);
    return true;
}

Spawn* Spawn::clone() const {
    return createWithVector(clones(_actions));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> r;
    for (auto* a : _actions) {
        FiniteTimeAction* x = a->reverse();
        if (!x) return nullptr;
        r.push_back(x);
    }
    return createWithVector(r);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Rebuilt on every start, so a spawn inside a repeat plays all its parts again in each round.
    _finished.assign(_actions.size(), false);
    // All parts start before any is updated, so none of them sees a change made by another part's
    // update.
    for (auto* a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    // Relies on startWithTarget() having sized _finished. Finished parts were stopped in
    // updateTime() and are passed over here.
    for (size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) _actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::step(float dt) {
    _elapsed += dt;
    updateTime(_elapsed + kEps >= _duration ? double(_duration) : _elapsed);
}

void Spawn::update(float t) {
    updateTime(double(t) * _duration);
}

void Spawn::updateTime(double time) {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* a = _actions[i];
        double d = a->getDuration();
        // The longest parts stay on to follow eased time past the end.
        bool longest = d + kEps >= _duration && d > 0;
        // With parts of 2, 2 and 1 s, the short one closes at 1 s and both long ones stay open
        // until stop(). A part of no length never counts as longest, so it runs on the first
        // update that reaches time 0 and is then closed.
        if (time + kEps >= d && !longest) {
            a->updateTime(d);
            a->stop();
            _finished[i] = true;
        } else {
            a->updateTime(std::fabs(time - d) < kEps ? d : time);
        }
        if (stepCancelled()) return;
    }
}

// ---- Repeat -------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return makeAutoreleased<Repeat>(action, times);
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    // A repeat-forever action has duration 0, so its rounds would be taken for instant ones and
    // stopped at once.
    if (!action || dynamic_cast<RepeatForever*>(action)) return false;
    _inner = action;
    _inner->retain();
    _times = times;
    _innerDuration = action->getDuration();
    // With times = 0 the duration is 0 too, and isDone() holds from the start.
    ActionInterval::initWithDuration(float(_innerDuration * times));
    return true;
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}
Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = _inner->reverse();
    return r ? create(r, _times) : nullptr;
}

bool Repeat::isDone() const {
    // Counts finished rounds instead of comparing times. Rounding cannot end the action with a
    // round still open, and a huge count of instant rounds stays alive although its duration is 0.
    return _done >= _times;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _done = 0;
    _innerDuration = _inner->getDuration();
    // Sets up the rule updateTime() relies on: as long as rounds remain, the inner action is
    // already started. The loops below restart it after each round for the same reason.
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_done < _times) _inner->stop();
    ActionInterval::stop();
}

void Repeat::step(float dt) {
    _elapsed += dt;
    // No snapping to the end as in Sequence; the tolerance in updateTime() closes the last round.
    updateTime(_elapsed);
}

void Repeat::update(float t) {
    // From t = 1 on, the time is the full product in double, since the float _duration may be
    // slightly off for many rounds.
    updateTime(t >= 1.0f ? double(_innerDuration) * _times : double(t) * _duration);
}

void Repeat::updateTime(double time) {
    if (_done >= _times) return;
    if (_innerDuration <= 0) {
        // Instant rounds all run at once, except a huge count ("until
        // stopped"), which runs one round per frame rather than hang the game.
        unsigned remaining = _times - _done;
        // 10000 remaining rounds all run now. With 10001, one runs now and the other 10000 run
        // together on the next update.
        unsigned rounds = remaining > 10000u ? 1u : remaining;
        for (unsigned i = 0; i < rounds; ++i) {
            _inner->updateTime(0);
            _inner->stop();
            ++_done;
            if (stepCancelled()) return;
            if (_done < _times) _inner->startWithTarget(_target);
        }
        return;
    }
    // Closes every round the time has passed: with rounds of 1 s, time 2.5 finishes two and leaves
    // 0.5 for the third. The restart in between lets a relative move go on from where the last
    // round ended.
    while (_done < _times && time + kEps >= double(_done + 1) * _innerDuration) {
        _inner->updateTime(_innerDuration);
        _inner->stop();
        ++_done;
        if (stepCancelled()) return;
        if (_done < _times) _inner->startWithTarget(_target);
    }
    if (_done < _times) {
        double local = time - double(_done) * _innerDuration;
        // As in Sequence, only the first round may follow a curve below its start.
        if (_done > 0 && local < 0) local = 0;
        _inner->updateTime(local);
    }
}

// ---- RepeatForever --------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return makeAutoreleased<RepeatForever>(action);
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    _inner = action;
    _inner->retain();
    // Endless play has no length to report, so the duration is 0. That is why the other containers
    // must refuse this type instead of judging it by its duration.
    ActionInterval::initWithDuration(0);
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}
RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = _inner->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    // The time left over from a finished round goes into the next, so the loop keeps pace: a round
    // of 1 s stepped to 1.03 restarts and gets 0.03. One long frame may finish several short
    // rounds, and the guard limits the restarts to 1000 a frame.
    for (int guard = 0; _inner->isDone() && guard < 1000 && !stepCancelled(); ++guard) {
        // Has to be worked out before the restart, which begins a new round.
        double over = _inner->getElapsed() - _inner->getDuration();
        _inner->startWithTarget(_target);
        // A round of no length is done again at once, so without this break the loop would spin
        // until the guard ran out.
        if (_inner->getDuration() <= 0) break;  // an instant round: once per frame
        _inner->step(float(std::max(0.0, over)));
    }
}

}  // namespace ww
