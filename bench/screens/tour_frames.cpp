// Frame times of the real program over a headless script (the tour by
// default): this is the `whiskerwell` program itself with two SDL calls
// passed through here. Each frame is the time from one present to the next,
// so it holds everything the game does for that frame: input, timers,
// scene builds, picture decodes, uploads and the draw. Frames in which the
// script took a screenshot (a read-back and a PNG written to disk) are left
// out, since a player never pays for those.
//
// At exit, one line per screen: frames, worst, 99th percentile, median and
// the count over 33 ms, on stderr.
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/driver.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Screen {
    std::vector<double> ms;
    int firstOrder = 0;
};

struct FrameLog {
    std::map<std::string, Screen> screens;
    Clock::time_point last{};
    bool started = false;
    bool skipNext = false;
    int order = 0;

    ~FrameLog() {
        std::vector<std::pair<int, std::string>> byOrder;
        for (const auto& [name, s] : screens) byOrder.emplace_back(s.firstOrder, name);
        std::sort(byOrder.begin(), byOrder.end());
        std::fprintf(stderr, "%-24s %7s %9s %9s %9s %7s\n", "screen", "frames", "worst ms", "p99 ms",
                     "median ms", ">33 ms");
        std::vector<double> all;
        auto line = [](const std::string& name, std::vector<double> v) {
            std::sort(v.begin(), v.end());
            const size_t n = v.size();
            const double p99 = v[std::min(n - 1, size_t(double(n) * 0.99))];
            const long over = std::count_if(v.begin(), v.end(), [](double x) { return x > 33.0; });
            std::fprintf(stderr, "%-24s %7zu %9.1f %9.1f %9.2f %7ld\n", name.c_str(), n, v.back(), p99,
                         v[n / 2], over);
        };
        for (const auto& [o, name] : byOrder) {
            const auto& v = screens[name].ms;
            all.insert(all.end(), v.begin(), v.end());
            line(name, v);
        }
        if (!all.empty()) line("(all)", all);
    }
};

FrameLog& frameLog() {
    static FrameLog log;
    return log;
}

template <typename Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto present = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    present(renderer);
    FrameLog& log = frameLog();
    const auto now = Clock::now();
    if (log.started && !log.skipNext) {
        std::string name = ww::app::sceneName();
        if (name.empty()) name = "(transition)";
        Screen& s = log.screens[name];
        if (s.ms.empty()) s.firstOrder = log.order++;
        s.ms.push_back(std::chrono::duration<double, std::milli>(now - log.last).count());
    }
    log.started = true;
    log.skipNext = false;
    log.last = now;
}

extern "C" int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format,
                                    void* pixels, int pitch) {
    static auto read = real<int (*)(SDL_Renderer*, const SDL_Rect*, Uint32, void*, int)>(
        "SDL_RenderReadPixels");
    frameLog().skipNext = true;   // a screenshot: this frame is not the game's
    return read(renderer, rect, format, pixels, pitch);
}
