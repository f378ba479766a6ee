/*
 * Bends the progress of an interval action with easing curves. The tween functions are pure maps
 * from t to eased t, and each ease class wraps one of them around a retained inner action. The
 * wrapper keeps the time itself: its inherited step() calls update(), which sends t through ease()
 * and hands the result to the inner action's update(), so the inner action's own step() is not
 * used. The macros at the end generate create, ease, clone and reverse for every class.
 */
#include "engine/actions/action_ease.h"

#include <cmath>

#include "engine/base/types.h"

namespace ww {

namespace tween {

float easeIn(float t, float rate) {
    return std::pow(t, rate);
}
float easeOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}
// Doubling t gives each half its own 0 to 1 range, and the second half mirrors the first. With
// rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
float easeInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float sineOut(float t) {
    return std::sin(t * kPi / 2);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

// The power alone would give 2^-10, about 0.001, at t = 0, so that end is returned outright; at t
// = 1 it is exactly 1.
float exponentialIn(float t) {
    return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float exponentialOut(float t) {
    return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
float exponentialInOut(float t) {
    if (t == 0 || t == 1) return t;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    // Both halves meet at 0.5: there the doubled t is 1 and this gives 0.5 * (2 - 1).
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

// Dips below 0 until t passes o / (o + 1), about 0.63, so the inner action first moves backwards:
// t = 0.5 gives about -0.088.
float backIn(float t) {
    const float o = 1.70158f;
    return t * t * ((o + 1) * t - o);
}
// Mirror of backIn, 1 - backIn(1 - t), so it overshoots 1 before settling: t = 0.5 gives about
// 1.088.
float backOut(float t) {
    const float o = 1.70158f;
    t -= 1;
    return t * t * ((o + 1) * t + o) + 1;
}
float backInOut(float t) {
    const float o = 1.70158f * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
    t -= 2;
    return (t * t * ((o + 1) * t + o)) / 2 + 1;
}

// Four parabolas of the same steepness. 7.5625 is 2.75 squared, so the first one reaches 1 at t =
// 1 / 2.75, and the later ones start and end at 1 with low points of 0.75, 0.9375 and 0.984375.
// Changing one constant alone makes the curve jump at a boundary.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}
float bounceInOut(float t) {
    if (t < 0.5f) return (1 - bounceOut(1 - t * 2)) * 0.5f;
    return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

float elasticIn(float t, float period) {
    if (t == 0 || t == 1) return t;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the curve arrives
    // at exactly 1 without a jump. At the other end a remainder of up to 2^-10 is left, hence the
    // early return above.
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
}
// Swings around 1 with shrinking amplitude. With period 0.3, t = 0.15 gives about 1.35, so the
// inner action must cope with values above 1.
float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}
float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    // The sine below divides by the period, so 0 is replaced by 0.45.
    if (period == 0) period = 0.3f * 1.5f;
    float s = period / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) * 0.5f + 1;
}

}  // namespace tween

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

// Takes the duration once, here; a later setDuration() on the inner action does not change how
// long the ease runs. A null action fails before anything is retained.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    ActionInterval::initWithDuration(action->getDuration());
    _inner = action;
    _inner->retain();
    return true;
}

// The inner action needs the target as well, since its update() is what changes the node.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

// The inner action stops first, while this one still has its target.
void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// The eased value may lie outside 0 to 1 with the back and elastic curves, and it is passed on
// unclamped.
void ActionEase::update(float t) {
    // Ends are exact whatever the curve's rounding.
    _inner->update(t == 0 || t == 1 ? t : ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    _rate = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    _period = period;
    return ActionEase::initWithAction(action);
}

namespace {
// The object joins the autorelease pool only once its init has succeeded, so the failure path can
// delete it directly. Callers that keep the result must retain it.
template <class T, class... A>
T* makeEase(ActionInterval* inner, A... a) {
    T* p = new (std::nothrow) T();
    if (p && p->initWithAction(inner, a...)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}
// Reverses the inner action first and wraps the result in T, the class of the opposite curve. The
// result is null when the inner action has no reverse.
template <class T>
T* reversed(const ActionInterval* inner) {
    ActionInterval* r = inner ? inner->reverse() : nullptr;
    return r ? T::create(r) : nullptr;
}
template <class T>
T* reversed(const ActionInterval* inner, float param) {
    ActionInterval* r = inner ? inner->reverse() : nullptr;
    return r ? T::create(r, param) : nullptr;
}
}  // namespace

// Curve is pasted into ease() as an expression, so it can use t and the members. Reverse names the
// class whose curve is 1 - f(1 - t): the reversed inner action then retraces the same path, so In
// pairs with Out and InOut with itself. clone() copies the inner action too, which keeps the two
// eases from sharing progress or target.
#define WW_EASE(Name, Reverse, Curve)                      \
    Name* Name::create(ActionInterval* action) {           \
        return makeEase<Name>(action);                     \
    }                                                      \
    float Name::ease(float t) const {                      \
        return Curve;                                      \
    }                                                      \
    Name* Name::clone() const {                            \
        return _inner ? create(_inner->clone()) : nullptr; \
    }                                                      \
    ActionEase* Name::reverse() const {                    \
        return reversed<Reverse>(_inner);                  \
    }

// The reverse gets the same rate, not 1 / rate, because tween::easeOut takes the reciprocal
// itself.
#define WW_EASE_RATE(Name, Reverse, Curve)                        \
    Name* Name::create(ActionInterval* action, float rate) {      \
        return makeEase<Name>(action, rate);                      \
    }                                                             \
    float Name::ease(float t) const {                             \
        return Curve;                                             \
    }                                                             \
    Name* Name::clone() const {                                   \
        return _inner ? create(_inner->clone(), _rate) : nullptr; \
    }                                                             \
    ActionEase* Name::reverse() const {                           \
        return reversed<Reverse>(_inner, _rate);                  \
    }

// The period carries over unchanged to the clone and the reverse, so the swings keep their length.
#define WW_EASE_PERIOD(Name, Reverse, Curve)                        \
    Name* Name::create(ActionInterval* action, float period) {      \
        return makeEase<Name>(action, period);                      \
    }                                                               \
    float Name::ease(float t) const {                               \
        return Curve;                                               \
    }                                                               \
    Name* Name::clone() const {                                     \
        return _inner ? create(_inner->clone(), _period) : nullptr; \
    }                                                               \
    ActionEase* Name::reverse() const {                             \
        return reversed<Reverse>(_inner, _period);                  \
    }

// In each line the second name must be a class whose create() takes the same parameters, as
// reversed() calls it.
WW_EASE_RATE(EaseIn, EaseOut, tween::easeIn(t, _rate))
WW_EASE_RATE(EaseOut, EaseIn, tween::easeOut(t, _rate))
WW_EASE_RATE(EaseInOut, EaseInOut, tween::easeInOut(t, _rate))
WW_EASE(EaseSineIn, EaseSineOut, tween::sineIn(t))
WW_EASE(EaseSineOut, EaseSineIn, tween::sineOut(t))
WW_EASE(EaseSineInOut, EaseSineInOut, tween::sineInOut(t))
WW_EASE(EaseExponentialIn, EaseExponentialOut, tween::exponentialIn(t))
WW_EASE(EaseExponentialOut, EaseExponentialIn, tween::exponentialOut(t))
WW_EASE(EaseExponentialInOut, EaseExponentialInOut, tween::exponentialInOut(t))
WW_EASE(EaseBackIn, EaseBackOut, tween::backIn(t))
WW_EASE(EaseBackOut, EaseBackIn, tween::backOut(t))
WW_EASE(EaseBackInOut, EaseBackInOut, tween::backInOut(t))
WW_EASE(EaseBounceIn, EaseBounceOut, tween::bounceIn(t))
WW_EASE(EaseBounceOut, EaseBounceIn, tween::bounceOut(t))
WW_EASE(EaseBounceInOut, EaseBounceInOut, tween::bounceInOut(t))
WW_EASE_PERIOD(EaseElasticIn, EaseElasticOut, tween::elasticIn(t, _period))
WW_EASE_PERIOD(EaseElasticOut, EaseElasticIn, tween::elasticOut(t, _period))
WW_EASE_PERIOD(EaseElasticInOut, EaseElasticInOut, tween::elasticInOut(t, _period))

}  // namespace ww
