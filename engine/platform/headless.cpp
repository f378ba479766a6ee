/*
 * Runs the game without a visible window: open() prepares the director, then tries for video, a
 * hidden OpenGL window and a renderer, and the stepping calls drive the director with a fixed
 * frame time. If open() fails partway, whatever it already made stays in the members until close()
 * or the destructor releases it.
 */
#include "engine/platform/headless.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace ww {

HeadlessLoop::HeadlessLoop() = default;
HeadlessLoop::HeadlessLoop(std::string title) : _title(std::move(title)) {}

HeadlessLoop::~HeadlessLoop() {
    close();
}

bool HeadlessLoop::open(int designWidth, int designHeight) {
    // No display: Mesa gives an OpenGL context through SDL's offscreen driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Both sizes are set before the first step that can fail, so frames stepped without a renderer
    // still have a resolution.
    Director* d = Director::getInstance();
    d->setDesignResolutionSize(float(designWidth), float(designHeight));
    d->setFrameSize(float(designWidth), float(designHeight));
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logTag("headless", "cannot start video (%s); running without drawing", SDL_GetError());
            return false;
        }
        // Remembers that video was started here; close() leaves alone a subsystem that was already
        // running.
        _sdlVideo = true;
    }
    // Comes before the window because SDL reads OpenGL attributes while creating it.
    if (_surface) applySurfaceAttributes(*_surface);
    _window = SDL_CreateWindow(_title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               designWidth, designHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!_window) {
        logTag("headless", "cannot create a window (%s); running without drawing", SDL_GetError());
        return false;
    }
    _renderer = Renderer::create(_window);
    if (!_renderer) {
        logTag("headless", "no renderer; running without drawing");
        return false;
    }
    _renderer->setDesignSize(Size(float(designWidth), float(designHeight)));
    return true;
}

bool HeadlessLoop::open(const AppDelegate& delegate, int designWidth, int designHeight) {
    _surface = delegate.surfaceAttributes();
    return open(designWidth, designHeight);
}

bool HeadlessLoop::launch(AppDelegate& delegate) {
    return delegate.applicationDidFinishLaunching();
}

void HeadlessLoop::stepFrame() {
    Director::getInstance()->mainLoop(kFrameTime);
}

void HeadlessLoop::stepFrames(int n) {
    for (int i = 0; i < n; ++i) stepFrame();
}

void HeadlessLoop::advance(double seconds) {
    if (seconds <= 0) return;
    // 0.01 s is 0.6 of a frame and steps once; 0.008 s is 0.48 and steps not at all.
    stepFrames(int(std::lround(seconds * 60.0)));
}

void HeadlessLoop::close() {
    // The renderer draws into the window, so it goes first.
    _renderer.reset();
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_sdlVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _sdlVideo = false;
    }
}

}  // namespace ww
