/*
 * Shows moving cues by driving sprites that are made once in init and kept invisible or far off
 * the screen while idle. ShowArrowHint and OneWayHintAnimation first stop what their sprite was
 * doing and then run a new sequence, so either can be called again while its cue is still playing.
 * HideHint stops all four sprites and parks them again.
 */
#include "toolkit/HintAnimation.h"

#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"

using namespace ww;

namespace {
// Where the arrow bobs to, by direction.
constexpr Vec2 kBobOffsets[8] = {{0, -15},   {0, 15},  {15, 0},   {-15, 0},
                                 {-15, -15}, {15, 15}, {15, -15}, {-15, 15}};
// "For ever" in practice.
constexpr unsigned kArrowBobs = 4294967294u;
}  // namespace

HintAnimation* HintAnimation::create() {
    return makeAutoreleased<HintAnimation>();
}

bool HintAnimation::init() {
    if (!Layer::init()) return false;
    const float m = meanScale();

    hand = Sprite::create("Common_Indication_Hand.png");
    hand->setScale(m);
    hand->setPosition(1000000, 1000000);
    hand->setOpacity(0);
    addChild(hand);

    ring = Sprite::create("Common_Indication_Round.png");
    ring->setScale(m);
    ring->setPosition(1000000, 1000000);
    ring->setOpacity(0);
    addChild(ring);

    // Reuses the hand's texture, so the hand has to be made first.
    secondHand = Sprite::createWithTexture(hand->getTexture());
    secondHand->setAnchorPoint(Vec2(0, 1));
    secondHand->setScale(m);
    secondHand->setVisible(false);
    addChild(secondHand);

    arrow = Sprite::create("Common_ArrowIndication.png");
    arrow->setPosition(10000, 10000);
    arrow->setScale(POSX, POSY);
    // Only the far position keeps the arrow out of sight here, as it is fully opaque.
    arrow->setOpacity(255);
    addChild(arrow, 20);
    return true;
}

void HintAnimation::ShowArrowHint(Vec2 p, float rotation, float delay, int direction) {
    arrow->stopAllActions();
    arrow->setRotation(rotation);
    // An unknown direction bobs straight down, like direction 0.
    const Vec2 offset = (direction >= 0 && direction < 8) ? kBobOffsets[direction] : kBobOffsets[0];
    // One bob takes 1 s: with p at (100, 200), direction 2 goes to (115, 200) and back.
    auto* bob = Sequence::create(MoveTo::create(0.5f, p + offset), MoveTo::create(0.5f, p));
    arrow->runAction(Sequence::create(DelayTime::create(delay), Place::create(p),
                                      Repeat::create(bob, kArrowBobs)));
}

void HintAnimation::HideArrowHint() {
    arrow->stopAllActions();
    arrow->setPosition(10000, 10000);
}

void HintAnimation::OneWayHintAnimation(float delay, float sx, float sy, float ex, float ey, int n,
                                        float t) {
    // The last run may have been stopped between Hide and Show, which leaves the hand invisible.
    hand->setVisible(true);
    hand->stopAllActions();
    hand->setRotation(float(handRotation));
    const Vec2 start(sx + 50 * POSX, sy);
    const Vec2 end(ex + 50 * POSX, ey);
    hand->setPosition(start);
    // The hand returns to the start while hidden, so only the forward move is seen; a round lasts
    // t + 0.2 s.
    auto* glide = Sequence::create(MoveTo::create(t, end), Hide::create(), Place::create(start),
                                   DelayTime::create(0.2f), Show::create());
    // Without this test a negative n would turn into a huge unsigned count: -1 into 4294967295.
    const unsigned times = n > 0 ? unsigned(n) : 0u;
    hand->runAction(Sequence::create(
        DelayTime::create(delay), FadeTo::create(0.0f, 255),
        times > 0 ? static_cast<FiniteTimeAction*>(Repeat::create(glide, times)) : nullptr,
        Place::create(Vec2(10000, 10000))));
}

void HintAnimation::HideHint() {
    // Actions stop before the sprites are moved, or a running one could carry its sprite back into
    // view.
    hand->stopAllActions();
    hand->setPosition(10000, 100000);
    hand->setOpacity(0);
    ring->stopAllActions();
    ring->setPosition(10000, 100000);
    ring->setOpacity(0);
    arrow->stopAllActions();
    arrow->setPosition(10000, 10000);
    arrow->setAnchorPoint(Vec2(0.5f, 0.5f));
    secondHand->stopAllActions();
    secondHand->setPosition(10000, 10000);
}
