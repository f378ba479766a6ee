/*
 * Builds each effect as one sequence of absolute scales based on the screen factors, not on the
 * node's current scale. A node resting at some other scale therefore does not return to it.
 */
#include "toolkit/MyEffect.h"

#include "engine/actions/action_ease.h"
#include "engine/actions/action_interval.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"

using namespace ww;

void ScaleInOutEffectOnce(Node* node) {
    if (!node) return;
    node->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f * POSX, 1.1f * POSY),
                                     ScaleTo::create(0.2f, POSX, POSY)));
}

void TapEffect(Node* node) {
    if (!node) return;
    node->runAction(EaseBackOut::create(Sequence::create(
        ScaleTo::create(0.2f, 1.1f * POSX, 1.1f * POSY), ScaleTo::create(0.2f, POSX, POSY))));
}

void MyEffect::ShakingJelly(Sprite* sprite, float d, float t) {
    if (!sprite) return;
    const float m = meanScale();
    // With d = 0.1 and t = 0.5 the whole effect lasts 1.0.
    sprite->runAction(Sequence::create(
        DelayTime::create(t), ScaleTo::create(d, 1.2f * m), ScaleTo::create(d, POSX, 1.2f * POSY),
        ScaleTo::create(d, 1.2f * POSX, POSY), ScaleTo::create(d, POSX, 1.2f * POSY),
        ScaleTo::create(d, m)));
}

void MyEffect::BouncingJelly(Sprite* sprite, float d, float t) {
    if (!sprite) return;
    // The jump has no displacement, so the sprite lands where it took off, after rising 25 * POSY.
    // With d = 0.1 the steps take 0.1, 0.1, 0.2 and 0.1.
    sprite->runAction(Sequence::create(
        DelayTime::create(t), ScaleTo::create(d, 1.2f * POSX, 0.9f * POSY),
        ScaleTo::create(d, 0.85f * POSX, POSY),
        JumpBy::create(2.0f * d, Vec2(0, 0), 25.0f * POSY, 1), ScaleTo::create(d, POSX, POSY)));
}
