#pragma once
// The one director: the running scene, scene replacement, the frame step,
// pause / resume of game time, the design size and the input queue.
//
// A frame (mainLoop): deliver queued input → timers, per-frame updates and
// actions (unless paused) → pending scene change → draw (when a Renderer is
// current) → drain the autorelease pool.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/types.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace ww {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();
    ~Director();

    // ---- scenes ----------------------------------------------------------
    // The first scene starts at once (onEnter, onEnterTransitionDidFinish).
    void runWithScene(Scene* scene);
    // Takes effect in the next scene-change step of a frame (after timers
    // and actions); until then getRunningScene() is still the old one. The
    // old scene gets onExitTransitionDidStart, onExit and cleanup.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    Scene* getNextScene() const { return _nextScene; }
    // A transition scene is running or about to run.
    bool isInTransition() const;
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    // ---- time ------------------------------------------------------------
    // Timers and actions stop advancing; input and drawing go on.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }
    // Frames stepped since start (or the last reset).
    unsigned getTotalFrames() const { return _totalFrames; }
    // Seconds of game time (sum of unpaused frame times).
    double gameTime() const { return _gameTime; }
    float getDeltaTime() const { return _deltaTime; }

    // One frame of `dt` seconds.
    void mainLoop(float dt);
    // Only the draw step (for screenshots between frames).
    void drawScene();
    // Frames skip their draw step while off (render targets the game draws
    // itself still draw); long headless random sessions draw one frame in a few.
    void setFrameDrawing(bool on) { _frameDrawing = on; }
    bool isFrameDrawing() const { return _frameDrawing; }
    void setClearColor(const Color4B& c) { _clearColor = c; }

    // ---- sizes -----------------------------------------------------------
    // The design space, in points.
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
    // The window's drawable size in pixels; the design space is stretched
    // over it (exact fit, x and y independently).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return _frameSize; }
    // Window point (origin top-left, y down) to design point (y up), and back.
    Vec2 convertToGL(const Vec2& windowPoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;

    // ---- input -------------------------------------------------------------
    // Queued and delivered at the start of the next frame, in order.
    void queueTouch(TouchPhase phase, int id, const Vec2& designPoint);
    void queueTouchFromWindow(TouchPhase phase, int id, const Vec2& windowPoint) {
        queueTouch(phase, id, convertToGL(windowPoint));
    }
    void queueKey(KeyCode key, bool pressed);
    size_t pendingInputCount() const { return _input.size(); }

    // One touch or key as it enters the queue.
    struct InputEvent {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 point;  // design point of a touch
        KeyCode key;
        bool pressed;
    };
    // Sees every touch and key as it is queued, whoever queues it (the
    // window loop, a script); for example to record a session. reset() drops it.
    void setInputObserver(std::function<void(const InputEvent&)> observer) {
        _inputObserver = std::move(observer);
    }

    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }

    // Asks the application loop to stop.
    void end() { _endRequested = true; }
    bool isEndRequested() const { return _endRequested; }
    // Back to a clean start: the running scene exits and is cleaned up,
    // timers, actions, listeners and queued input go, time and frames are
    // zero, the design size is 768 x 1024 and the autorelease pool is drained.
    // Tests call it between cases.
    void reset();

private:
    Director();
    void setNextScene();
    void deliverInput();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    Scene* _runningScene = nullptr;  // retained
    Scene* _nextScene = nullptr;     // retained
    bool _sendCleanupToScene = true;
    bool _paused = false;
    bool _frameDrawing = true;
    bool _displayStats = false;
    bool _endRequested = false;
    double _animationInterval = 1.0 / 60;
    unsigned _totalFrames = 0;
    double _gameTime = 0;
    float _deltaTime = 0;
    std::function<void(const InputEvent&)> _inputObserver;
    Size _designSize{768, 1024};
    Size _frameSize{768, 1024};
    Color4B _clearColor{0, 0, 0, 255};
    std::vector<InputEvent> _input;
};

}  // namespace ww
