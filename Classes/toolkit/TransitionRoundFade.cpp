/*
 * Hides a scene change behind one image that shrinks and grows again. onEnter starts a single
 * sequence on the image, which also carries the two calls that swap the scenes and end the
 * transition, so the timing of the whole change hangs on that sequence.
 */
#include "toolkit/TransitionRoundFade.h"

#include <new>

#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

using namespace ww;

TransitionRoundFade* TransitionRoundFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::black());
}

TransitionRoundFade* TransitionRoundFade::create(float duration, Scene* scene,
                                                 const Color3B& color) {
    auto* transition = new (std::nothrow) TransitionRoundFade();
    if (transition && transition->initWithDuration(duration, scene, color)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

bool TransitionRoundFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _color = Color4B{color.r, color.g, color.b, 0};
    return true;
}

void TransitionRoundFade::onEnter() {
    TransitionScene::onEnter();

    const Size win = Director::getInstance()->getWinSize();
    Sprite* image = Sprite::create("CCTransitionRoundFade.png");
    image->setPosition(win.width / 2, win.height / 2);
    image->setScale(kLargeScale);
    // The incoming scene stays out of sight until hideOutShowIn, halfway through.
    if (_inScene) _inScene->setVisible(false);
    addChild(image, 2, kImageTag);

    Node* fade = getChildByTag(kImageTag);
    const float half = _duration / 2;
    // With a duration of 1 the image reaches its natural size at 0.5, where the scenes swap, and
    // is back at 17 times when finish runs at 1.
    fade->runAction(Sequence::create(
        ScaleTo::create(half, 1.0f), CallFunc::create([this] { hideOutShowIn(); }),
        ScaleTo::create(half, kLargeScale), CallFunc::create([this] { finish(); })));
}

void TransitionRoundFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kImageTag, true);
}
