/*
 * Animates a looping hint from a HandStep: a hand that presses one point or glides along several,
 * with a ring pulsing at the last. show() and hide() share _step, the record of what is on
 * display, which lets each return early when there is nothing to change. Both sprites must exist
 * before either call, so init() fails without them.
 */
#include "activities/PointingHand.h"

#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"

using namespace ww;

namespace {
// The fingertip of the hint's hand picture (it points left and up).
const Vec2 kFingertip{0.06f, 0.66f};
constexpr float kGlideSpeed = 500;       // points a second
constexpr float kShortestGlide = 0.35f;  // the way from the tool; a rub's strokes are quicker
constexpr float kShortestStroke = 0.05f;
}  // namespace

PointingHand* PointingHand::create() {
    return makeAutoreleased<PointingHand>();
}

bool PointingHand::init() {
    if (!Node::init()) return false;
    _ring = Sprite::create("Common_Indication_Round.png");
    _hand = Sprite::create("Common_Indication_Hand.png");
    if (!_ring || !_hand) return false;
    // Anchoring at the fingertip puts that spot, not the picture's middle, on each point and keeps
    // it there while the hand scales.
    _hand->setAnchorPoint(kFingertip);
    addChild(_ring);
    addChild(_hand);
    setVisible(false);
    return true;
}

void PointingHand::show(const HandStep& step) {
    // Restarting an equal step would throw the hand back to its start; an empty list has no
    // front() or back().
    if (_step == step || step.points.empty()) return;
    _step = step;
    const float m = meanScale();
    _hand->stopAllActions();
    _ring->stopAllActions();
    _hand->setScale(m);
    _ring->setScale(m);
    _hand->setPosition(step.points.front());
    _ring->setPosition(step.points.back());
    _ring->setOpacity(200);
    // The ring swells and fades where the finger must go.
    _ring->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(ScaleTo::create(0.6f, 1.3f * m), FadeTo::create(0.6f, 60)),
                         ScaleTo::create(0, m), FadeTo::create(0, 200), DelayTime::create(0.2f))));
    if (step.kind == HandStep::Kind::Tap) {
        _hand->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.25f, 0.85f * m),
                                                                ScaleTo::create(0.25f, m),
                                                                DelayTime::create(0.4f))));
    } else {
        std::vector<FiniteTimeAction*> glide{DelayTime::create(0.3f)};
        for (size_t i = 1; i < step.points.size(); ++i) {
            const float d = step.points[i].distance(step.points[i - 1]);
            // At 500 points a second, 1000 points take 2 s; a first leg of 100 is raised from 0.2
            // to 0.35 s, and a later 1-point stroke gets 0.05 s.
            glide.push_back(
                MoveTo::create(std::max(i == 1 ? kShortestGlide : kShortestStroke, d / kGlideSpeed),
                               step.points[i]));
        }
        glide.push_back(DelayTime::create(0.4f + step.hold));
        // Jumps back so the next round glides from the start again.
        glide.push_back(Place::create(step.points.front()));
        _hand->runAction(RepeatForever::create(Sequence::createWithVector(glide)));
    }
    setVisible(true);
}

void PointingHand::hide() {
    if (!_step) return;
    // Forgetting the step lets show() start the same one again later.
    _step.reset();
    _hand->stopAllActions();
    _ring->stopAllActions();
    setVisible(false);
}
