#pragma once
// The real-time loop over SDL2: a resizable portrait window fitted to the
// screen, the renderer, input (mouse or first finger as the one touch,
// Escape and the platform back button as KeyCode::BACK, F11 full screen),
// background / foreground events, and frames of the measured time (clamped
// after a pause) at 60 Hz.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/app_delegate.h"

struct SDL_Window;
union SDL_Event;

namespace ww {

class Renderer;

struct ApplicationConfig {
    std::string title;  // the window's title; the program names it
    // Design space, stretched to the window on each axis.
    int designWidth = 768;
    int designHeight = 1024;
    // Window shape (width / height), fitted to the screen: 3:5, a phone held
    // upright.
    float windowAspect = 0.6f;
    // Frame times above this (after a pause or a stall) are clamped.
    float maxFrameTime = 0.1f;
};

class Application {
public:
    Application(AppDelegate& delegate, ApplicationConfig config = {});
    ~Application();

    // Opens the window, runs the delegate's launch and loops until the window
    // is closed or Director::end(). Returns the process exit code. In the
    // browser the loop belongs to the page: run() hands the frames to
    // emscripten_set_main_loop and does not come back.
    int run();

    // Called after each frame (for example to record a session).
    void setAfterFrame(std::function<void(float dt)> fn) { _afterFrame = std::move(fn); }
    // Sees every SDL event first; return true to swallow it.
    void setEventHook(std::function<bool(const SDL_Event&)> fn) { _eventHook = std::move(fn); }

    SDL_Window* window() const { return _window; }
    Renderer* renderer() const { return _renderer.get(); }

    // Handles one SDL event (public for tests that feed events by hand).
    void handleEvent(const SDL_Event& event);
    bool isInBackground() const { return _background; }

private:
    bool openWindow();
    void enterBackground();
    void enterForeground();
    void updateFrameSize();
#ifdef __EMSCRIPTEN__
    // One frame of the browser's loop, called by the page's animation frames.
    void browserFrame();
    unsigned long long _last = 0;
#endif

    AppDelegate& _delegate;
    ApplicationConfig _config;
    SDL_Window* _window = nullptr;
    std::unique_ptr<Renderer> _renderer;
    std::function<void(float)> _afterFrame;
    std::function<bool(const SDL_Event&)> _eventHook;
    bool _quit = false;
    bool _background = false;
    bool _mouseDown = false;
    long long _fingerId = -1;  // the one finger that is the touch
    bool _fullscreen = false;
};

}  // namespace ww
