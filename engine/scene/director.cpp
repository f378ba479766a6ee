#include "engine/scene/director.h"

#include "engine/actions/action_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/ref.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "engine/sched/scheduler.h"

namespace ww {

Director* Director::getInstance() {
    static Director* instance = new Director();  // lives for the whole process
    return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    _runningScene = scene;
    _runningScene->onEnter();
    _runningScene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    if (scene == _nextScene) return;
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
    _sendCleanupToScene = true;
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(_runningScene) != nullptr ||
           dynamic_cast<TransitionScene*>(_nextScene) != nullptr;
}

void Director::setNextScene() {
    // _nextScene stays set while the old scene leaves, so that a transition
    // that is cut short can tell its incoming scene is not wanted any more.
    Scene* next = _nextScene;
    Scene* old = _runningScene;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    if (old && !nextIsTransition) {
        // A transition's outgoing scene stays on until the transition ends.
        old->onExitTransitionDidStart();
        old->onExit();
        if (_sendCleanupToScene) old->cleanup();
    }
    _nextScene = nullptr;  // the reference moves to _runningScene
    _runningScene = next;
    // A transition's incoming scene is already running when it takes over.
    if (!next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    if (old) old->release();
}

void Director::pause() {
    _paused = true;
}
void Director::resume() {
    _paused = false;
}

namespace {
// Time a frame gives to decoding (without worker threads) and to uploading
// pictures that are not shown yet: a quarter of a 60 Hz frame each.
constexpr double kPictureWorkMs = 4.0;
// And to decoding the running screen's voice lines without a worker: a
// line or so a frame, all of them well before the fade has ended.
constexpr double kSoundWorkMs = 2.0;
}  // namespace

void Director::mainLoop(float dt) {
    ++_totalFrames;
    _scheduler->beginFrame();
    _actionManager->beginFrame();
    _deltaTime = dt;
    if (!_paused) _gameTime += dt;
    deliverInput();
    if (!_paused) {
        _scheduler->update(dt);
        _actionManager->update(dt);
    }
    const bool sceneChanged = _nextScene != nullptr;
    if (sceneChanged) setNextScene();
    // Pictures a scene asked for decode away from the frame; those ready go
    // up to the GPU a few a frame, before the frame that first shows them.
    PictureDecoder::shared().runQueued(kPictureWorkMs);
    AudioEngine::shared().decodeQueued(kSoundWorkMs);
    TextureCache::shared().uploadReady(kPictureWorkMs);
    if (_frameDrawing) drawScene();
    AutoreleasePool::current().clear();
    // Once a scene has settled in, the pictures only the scenes that left
    // used stay cached up to the cache's budget (the oldest go first), so a
    // screen visited again decodes nothing and memory does not grow with
    // every screen visited.
    if (sceneChanged && !isInTransition()) TextureCache::shared().trimToBudget();
}

void Director::drawScene() {
    Renderer* r = Renderer::current();
    if (!r) return;
    r->beginFrame(_clearColor);
    if (_runningScene) _runningScene->visit(*r, AffineTransform::identity(), 0);
    r->endFrame(true);
}

void Director::deliverInput() {
    std::vector<InputEvent> events;
    events.swap(_input);
    for (const InputEvent& e : events) {
        if (e.isKey)
            _eventDispatcher->dispatchKey(e.key, e.pressed);
        else
            _eventDispatcher->dispatchTouch(e.phase, e.id, e.point);
    }
}

void Director::queueTouch(TouchPhase phase, int id, const Vec2& designPoint) {
    _input.push_back(InputEvent{false, phase, id, designPoint, KeyCode::NONE, false});
    if (_inputObserver) _inputObserver(_input.back());
}

void Director::queueKey(KeyCode key, bool pressed) {
    _input.push_back(InputEvent{true, TouchPhase::Began, 0, Vec2(), key, pressed});
    if (_inputObserver) _inputObserver(_input.back());
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width <= 0 || height <= 0) return;
    _designSize = Size(width, height);
    if (Renderer* r = Renderer::current()) r->setDesignSize(_designSize);
}

void Director::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) return;
    _frameSize = Size(width, height);
}

Vec2 Director::convertToGL(const Vec2& p) const {
    return Vec2(p.x * _designSize.width / _frameSize.width,
                (_frameSize.height - p.y) * _designSize.height / _frameSize.height);
}

Vec2 Director::convertToUI(const Vec2& p) const {
    return Vec2(p.x * _frameSize.width / _designSize.width,
                _frameSize.height - p.y * _frameSize.height / _designSize.height);
}

void Director::reset() {
    _input.clear();
    _inputObserver = nullptr;
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    if (_runningScene) {
        Scene* old = _runningScene;
        _runningScene = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->reset();
    _paused = false;
    _frameDrawing = true;
    _endRequested = false;
    _sendCleanupToScene = true;
    _totalFrames = 0;
    _gameTime = 0;
    _deltaTime = 0;
    _animationInterval = 1.0 / 60;
    _designSize = Size(768, 1024);
    _frameSize = Size(768, 1024);
    // Releasing may hand more objects to the pool.
    for (int i = 0; i < 4 && AutoreleasePool::current().size() > 0; ++i)
        AutoreleasePool::current().clear();
}

}  // namespace ww
