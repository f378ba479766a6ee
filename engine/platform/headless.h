#pragma once
// The headless loop: SDL's offscreen video driver (set when
// SDL_VIDEODRIVER is not set), a hidden window and the same renderer as the
// window build, on a manual clock of exactly 1/60 s per frame.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/app_delegate.h"

struct SDL_Window;

namespace ww {

class Renderer;

class HeadlessLoop {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    HeadlessLoop();
    // The hidden window's title (none by default); the program names it.
    explicit HeadlessLoop(std::string title);
    ~HeadlessLoop();

    // Opens SDL video, the hidden window and the renderer (design size from
    // the director). False with a log line when no renderer can be had;
    // frames then still run, without drawing.
    bool open(int designWidth = 768, int designHeight = 1024);
    // The same, with the drawing surface the delegate asks for.
    bool open(const AppDelegate& delegate, int designWidth = 768, int designHeight = 1024);
    // Runs the delegate's launch.
    bool launch(AppDelegate& delegate);

    // One frame of exactly 1/60 s: Director::mainLoop(1/60).
    void stepFrame();
    void stepFrames(int n);
    // As many frames as make up `seconds` (rounded to the nearest frame).
    void advance(double seconds);

    SDL_Window* window() const { return _window; }
    Renderer* renderer() const { return _renderer.get(); }
    void close();

private:
    SDL_Window* _window = nullptr;
    std::unique_ptr<Renderer> _renderer;
    bool _sdlVideo = false;
    std::string _title;
    std::optional<SurfaceAttributes> _surface;
};

}  // namespace ww
