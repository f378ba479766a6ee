/*
 * Declares an abstract wrapper that drives one inner interval action, the curve functions, and a
 * concrete class for each curve. A concrete class supplies its curve, a factory, a copy and a
 * reversed form, while starting, stopping and updating are declared once in the wrapper. Two
 * middle bases add a stored rate or period for the curves that need one. A pair of macros stamps
 * out the concrete classes and is undefined at the end, so neither name leaks into files that
 * include this one.
 */
#pragma once
// Easing: an eased action runs its inner action with t bent by a curve.
// Every curve maps 0 to 0 and 1 to 1 exactly, so eased actions reach their
// end values exactly; back and elastic curves pass outside [0, 1] on the way.
#include "engine/actions/action.h"

namespace ww {

namespace tween {
// Plain functions of t, with rate or period passed in by the caller, so a curve can be used
// without building an action.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
}  // namespace tween

// Abstract, because ease() is pure. It is itself an ActionInterval, so an eased action fits into a
// sequence, a repeat or another ease.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool initWithAction(ActionInterval* action);
    // A borrowed pointer: a caller that needs the action beyond the life of this ease must retain
    // it.
    ActionInterval* getInnerAction() const { return _inner; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve.
    virtual float ease(float t) const = 0;

protected:
    ActionInterval* _inner = nullptr;  // retained
};

// Curves with a rate (EaseIn, EaseOut, EaseInOut).
class EaseRateAction : public ActionEase {
public:
    // Hides the one-argument initWithAction() of the base, so a call through this type must pass a
    // rate.
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return _rate; }
    void setRate(float r) { _rate = r; }

protected:
    float _rate = 2;
};

// Elastic curves with a period (0.3 by default).
class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return _period; }
    void setPeriod(float p) { _period = p; }

protected:
    // Same value as the default in the elastic factories below; change both together.
    float _period = 0.3f;
};

// clone() can promise its own type, but reverse() returns the base because an ease-in is paired
// with a different class, its ease-out.
#define WW_DECLARE_EASE(Name, Base, Reverse)         \
    class Name : public Base {                       \
    public:                                          \
        static Name* create(ActionInterval* action); \
        float ease(float t) const override;          \
        Name* clone() const override;                \
        ActionEase* reverse() const override;        \
    };
// Param names the factory argument and Default fills it in: EaseIn::create(a) gets rate 2,
// EaseElasticIn::create(a) gets period 0.3.
#define WW_DECLARE_EASE_PARAM(Name, Base, Reverse, Param, Default)          \
    class Name : public Base {                                              \
    public:                                                                 \
        static Name* create(ActionInterval* action, float Param = Default); \
        float ease(float t) const override;                                 \
        Name* clone() const override;                                       \
        ActionEase* reverse() const override;                               \
    };

class EaseIn;
class EaseOut;
class EaseInOut;
class EaseSineIn;
class EaseSineOut;
class EaseSineInOut;
class EaseExponentialIn;
class EaseExponentialOut;
class EaseExponentialInOut;
class EaseBackIn;
class EaseBackOut;
class EaseBackInOut;
class EaseBounceIn;
class EaseBounceOut;
class EaseBounceInOut;
class EaseElasticIn;
class EaseElasticOut;
class EaseElasticInOut;

// In and out forms are each other's reverse, since a slow start played backwards is a slow end. An
// in-out form is paired with itself.
WW_DECLARE_EASE_PARAM(EaseIn, EaseRateAction, EaseOut, rate, 2.0f)
WW_DECLARE_EASE_PARAM(EaseOut, EaseRateAction, EaseIn, rate, 2.0f)
WW_DECLARE_EASE_PARAM(EaseInOut, EaseRateAction, EaseInOut, rate, 2.0f)
WW_DECLARE_EASE(EaseSineIn, ActionEase, EaseSineOut)
WW_DECLARE_EASE(EaseSineOut, ActionEase, EaseSineIn)
WW_DECLARE_EASE(EaseSineInOut, ActionEase, EaseSineInOut)
WW_DECLARE_EASE(EaseExponentialIn, ActionEase, EaseExponentialOut)
WW_DECLARE_EASE(EaseExponentialOut, ActionEase, EaseExponentialIn)
WW_DECLARE_EASE(EaseExponentialInOut, ActionEase, EaseExponentialInOut)
WW_DECLARE_EASE(EaseBackIn, ActionEase, EaseBackOut)
WW_DECLARE_EASE(EaseBackOut, ActionEase, EaseBackIn)
WW_DECLARE_EASE(EaseBackInOut, ActionEase, EaseBackInOut)
WW_DECLARE_EASE(EaseBounceIn, ActionEase, EaseBounceOut)
WW_DECLARE_EASE(EaseBounceOut, ActionEase, EaseBounceIn)
WW_DECLARE_EASE(EaseBounceInOut, ActionEase, EaseBounceInOut)
WW_DECLARE_EASE_PARAM(EaseElasticIn, EaseElastic, EaseElasticOut, period, 0.3f)
WW_DECLARE_EASE_PARAM(EaseElasticOut, EaseElastic, EaseElasticIn, period, 0.3f)
WW_DECLARE_EASE_PARAM(EaseElasticInOut, EaseElastic, EaseElasticInOut, period, 0.3f)

#undef WW_DECLARE_EASE
#undef WW_DECLARE_EASE_PARAM

}  // namespace ww
