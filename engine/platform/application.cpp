#include "engine/platform/application.h"

#include <SDL2/SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace ww {

#ifdef __EMSCRIPTEN__
namespace {
// The application the page's events go to (its loop never returns).
Application* g_page = nullptr;
// The page's test clock (web/smoke.py): -1 runs on the measured time; n >= 0
// runs n more frames of exactly a 60th of a second each, as the headless
// driver does, then holds, so that the page is looked at the game time the
// desktop's screenshots were taken.
int g_framesLeft = -1;
constexpr int kTestFramesPerCall = 8;
}  // namespace
#endif

Application::Application(AppDelegate& delegate, ApplicationConfig config)
    : _delegate(delegate), _config(std::move(config)) {}

Application::~Application() {
    // The renderer was created on the window, so it goes first; member destruction would only
    // release it after the window is gone.
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
}

void applySurfaceAttributes(const SurfaceAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
}

bool Application::openWindow() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logTag("app", "cannot start video: %s", SDL_GetError());
        return false;
    }
    applySurfaceAttributes(_delegate.surfaceAttributes());
    // Portrait and phone-shaped, fitted to 90% of the screen.
    int w = _config.designWidth;
    int h = _config.windowAspect > 0 ? int(float(w) / _config.windowAspect) : _config.designHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        float scale = std::min(usable.w * 0.9f / w, usable.h * 0.9f / h);
        w = std::max(1, int(w * scale));
        h = std::max(1, int(h * scale));
    }
    _window =
        SDL_CreateWindow(_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                         h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    if (!_window) {
        logTag("app", "cannot open the window: %s", SDL_GetError());
        return false;
    }
    _renderer = Renderer::create(_window);
    if (!_renderer) return false;
    Director* d = Director::getInstance();
    d->setDesignResolutionSize(float(_config.designWidth), float(_config.designHeight));
    _renderer->setDesignSize(Size(float(_config.designWidth), float(_config.designHeight)));
    updateFrameSize();
    return true;
}

void Application::updateFrameSize() {
    // Mouse and finger positions come in window coordinates.
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // An empty size is ignored, so the director keeps its last usable frame size.
    if (w > 0 && h > 0) Director::getInstance()->setFrameSize(float(w), float(h));
}

int Application::run() {
    if (!openWindow()) return 1;
    Director* director = Director::getInstance();
    if (!_delegate.applicationDidFinishLaunching()) return 1;
#ifdef __EMSCRIPTEN__
    // The page calls a frame on each of its animation frames, so a slow
    // frame delays the next one instead of freezing the page.
    g_page = this;
    _last = SDL_GetPerformanceCounter();
    emscripten_set_main_loop_arg(
        [](void* self) { static_cast<Application*>(self)->browserFrame(); }, this, 0, 1);
    return 0;
#endif

    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!_quit && !director->isEndRequested()) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleEvent(e);
        if (_quit) break;
        if (_background) {
            // Nothing runs in the background; wait for the way back.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = float(double(now - last) / freq);
        last = now;
        dt = std::clamp(dt, 0.0f, _config.maxFrameTime);
        director->mainLoop(dt);
        if (_afterFrame) _afterFrame(dt);
        double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
        double interval = director->getAnimationInterval();
        if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000.0));
    }
    return 0;
}

#ifdef __EMSCRIPTEN__
// Called by the page (web/page.js) from its own event handlers, between
// frames: a hidden tab gets no animation frames, so the game cannot wait for
// its next frame to hear of it.
extern "C" {

// The tab was hidden (0) or shown again (1): the game goes to the background
// and comes back, as minimising and restoring the window do on the desktop.
EMSCRIPTEN_KEEPALIVE void ww_page_visible(int visible) {
    if (!g_page) return;
    SDL_Event e{};
    e.type = visible ? SDL_APP_DIDENTERFOREGROUND : SDL_APP_WILLENTERBACKGROUND;
    g_page->handleEvent(e);
}

// The phone's back gesture: the back key, as Escape is.
EMSCRIPTEN_KEEPALIVE void ww_page_back() {
    Director::getInstance()->queueKey(KeyCode::BACK, true);
    Director::getInstance()->queueKey(KeyCode::BACK, false);
}

// The test clock: run `frames` more frames of 1/60 s, then hold.
EMSCRIPTEN_KEEPALIVE void ww_page_run_frames(int frames) {
    g_framesLeft = frames < 0 ? -1 : frames;
}
EMSCRIPTEN_KEEPALIVE int ww_page_frames_left() {
    return g_framesLeft;
}
// Frames the game has played, to line the page up with the desktop's.
EMSCRIPTEN_KEEPALIVE unsigned ww_page_frames_played() {
    return Director::getInstance()->getTotalFrames();
}
}

void Application::browserFrame() {
    Director* director = Director::getInstance();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    if (_quit || director->isEndRequested()) {
        emscripten_cancel_main_loop();
        return;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    if (_background || g_framesLeft == 0) {
        _last = now;
        return;
    }
    if (g_framesLeft > 0) {
        // The test clock plays a few frames a call, drawing the last.
        const int n = std::min(g_framesLeft, kTestFramesPerCall);
        for (int i = 0; i < n; ++i) {
            director->setFrameDrawing(i == n - 1);
            director->mainLoop(1.0f / 60.0f);
            if (_afterFrame) _afterFrame(1.0f / 60.0f);
        }
        director->setFrameDrawing(true);
        g_framesLeft -= n;
        _last = now;
        return;
    }
    float dt = float(double(now - _last) / double(SDL_GetPerformanceFrequency()));
    _last = now;
    dt = std::clamp(dt, 0.0f, _config.maxFrameTime);
    director->mainLoop(dt);
    if (_afterFrame) _afterFrame(dt);
}
#endif

void Application::enterBackground() {
    // App events and window events both lead here, and the guard gives the delegate one call per
    // change, however many events report it.
    if (_background) return;
    _background = true;
    _delegate.applicationDidEnterBackground();
}

void Application::enterForeground() {
    // A window is also reported as restored when it leaves the maximized state; without a
    // background before it, nothing is called.
    if (!_background) return;
    _background = false;
    _delegate.applicationWillEnterForeground();
}

void Application::handleEvent(const SDL_Event& e) {
    if (_eventHook && _eventHook(e)) return;
    Director* d = Director::getInstance();
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    if (_window) updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    enterForeground();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Fingers come as finger events; skip the mouse copies of them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (_mouseDown || _fingerId >= 0) break;
            _mouseDown = true;
            d->queueTouchFromWindow(TouchPhase::Began, 0,
                                    Vec2(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            d->queueTouchFromWindow(TouchPhase::Moved, 0,
                                    Vec2(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !_mouseDown)
                break;
            _mouseDown = false;
            d->queueTouchFromWindow(TouchPhase::Ended, 0,
                                    Vec2(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One touch at a time: the first finger down is the touch.
            long long finger = (long long)e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) {
                if (_fingerId >= 0 || _mouseDown) break;
                _fingerId = finger;
            } else if (finger != _fingerId) {
                break;
            }
            Size frame = d->getFrameSize();
            Vec2 p(e.tfinger.x * frame.width, e.tfinger.y * frame.height);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            if (e.type == SDL_FINGERUP) _fingerId = -1;
            d->queueTouchFromWindow(phase, 0, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_F11 && down && !e.key.repeat) {
                _fullscreen = !_fullscreen;
                if (_window)
                    SDL_SetWindowFullscreen(_window,
                                            _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                break;
            }
            if (e.key.repeat) break;
            KeyCode code = KeyCode::NONE;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
                code = KeyCode::BACK;
            else if (k == SDLK_RETURN)
                code = KeyCode::ENTER;
            else if (k == SDLK_SPACE)
                code = KeyCode::SPACE;
            else if (k == SDLK_BACKSPACE)
                code = KeyCode::BACKSPACE;
            else if (k == SDLK_MENU)
                code = KeyCode::MENU;
            if (code != KeyCode::NONE) d->queueKey(code, down);
            break;
        }
        default:
            break;
    }
}

}  // namespace ww
