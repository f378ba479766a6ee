/*
 * Runs as a scene of its own while it draws two others, the outgoing and the incoming. Neither is
 * a child, so enter, exit, cleanup and drawing are passed on to them by hand. onEnter() starts the
 * incoming scene and turns event dispatch off; finish() asks the director to replace this scene
 * with the incoming one, and onExit() turns dispatch on again and completes the exit of the
 * outgoing scene.
 */
#include "engine/scene/transition.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/event_dispatcher.h"

namespace ww {

TransitionScene* TransitionScene::create(float duration, Scene* inScene) {
    TransitionScene* t = new (std::nothrow) TransitionScene();
    if (t && t->initWithDuration(duration, inScene)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

TransitionScene::TransitionScene() = default;

TransitionScene::~TransitionScene() {
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene || !Scene::init()) return false;
    Scene* out = Director::getInstance()->getRunningScene();
    if (out == inScene) {
        logTag("transition", "the incoming scene is already running");
        return false;
    }
    // With nothing running yet, an empty scene takes the outgoing place, so the other methods can
    // use _outScene without a null check.
    if (!out) out = Scene::create();
    if (!out) return false;
    _duration = duration;
    _inScene = inScene;
    _inScene->retain();
    _outScene = out;
    _outScene->retain();
    return true;
}

void TransitionScene::hideOutShowIn() {
    _inScene->setVisible(true);
    _outScene->setVisible(false);
}

void TransitionScene::finish() {
    // Repeated calls ask the director for the change only once.
    if (_finishing) return;
    _finishing = true;
    _inScene->setVisible(true);
    // Both scenes get a neutral placement back, since a transition may have moved, scaled or
    // turned them.
    _inScene->setPosition(0, 0);
    _inScene->setScale(1);
    _inScene->setRotation(0);
    _outScene->setVisible(false);
    _outScene->setPosition(0, 0);
    _outScene->setScale(1);
    _outScene->setRotation(0);
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    _eventDispatcher->setEnabled(false);
    // The outgoing scene is only told that the transition starts; its onExit() waits for this
    // scene's onExit().
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    _eventDispatcher->setEnabled(true);
    _outScene->onExit();
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    Director* d = Director::getInstance();
    if (d->isSendCleanupToScene()) _outScene->cleanup();
    // Cut short by another scene change: the incoming scene never takes
    // over, so it leaves too instead of running on unseen.
    if (_inScene->isRunning() && d->getNextScene() != _inScene &&
        d->getRunningScene() != _inScene) {
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
        _inScene->cleanup();
    }
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& world) {
    Scene* first = _isInSceneOnTop ? _outScene : _inScene;
    Scene* second = _isInSceneOnTop ? _inScene : _outScene;
    first->visit(renderer, world, 0);
    second->visit(renderer, world, 0);
}

}  // namespace ww
