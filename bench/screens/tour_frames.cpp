// Frame times of the real program over a headless script (the tour by
// default): this is the `whiskerwell` program itself with two SDL calls
// passed through here. Each frame is the time from one present to the next,
// so it holds everything the game does for that frame: input, timers,
// scene builds, picture decodes, uploads and the draw. Frames in which the
// script took a screenshot (the driver's read-back of a 768 x 1280 picture
// and a PNG written to disk) are left out, since a player never pays for
// those; the game's own read-backs (the photo, the share picture) count.
//
// Beside the wall time, each frame's CPU time of the game's thread (what it
// computed, the graphics driver's share on that thread included, but not
// the waits for the rasteriser's threads): on a loaded machine the wall time
// says mostly how busy the machine was, the CPU time what the frame cost.
//
// At exit, one line per screen: frames, worst, 99th percentile, median and
// the count over 33 ms, then the worst CPU time and the count of frames
// whose CPU time is over 33 ms, and the most memory resident at a present
// on that screen (MiB), on stderr. With WW_SLOW_FRAMES=MS, every frame whose
// wall or CPU time is over MS (33 when empty) is also named as it happens,
// with the game time it ended at; with WW_MEMORY_OVER=MIB, every frame that
// ends with more than MIB resident.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/driver.h"
#include "engine/scene/director.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Screen {
    std::vector<double> ms;
    std::vector<double> cpuMs;
    double peakMiB = 0;
    int firstOrder = 0;
};

// Resident memory now, from /proc/self/statm (pages).
double residentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    const int got = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    return got == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct FrameLog {
    std::map<std::string, Screen> screens;
    Clock::time_point last{};
    double lastCpu = 0;
    bool started = false;
    bool skipNext = false;
    int order = 0;

    ~FrameLog() {
        std::vector<std::pair<int, std::string>> byOrder;
        for (const auto& [name, s] : screens) byOrder.emplace_back(s.firstOrder, name);
        std::sort(byOrder.begin(), byOrder.end());
        std::fprintf(stderr, "%-24s %7s %9s %9s %9s %7s %9s %7s %8s\n", "screen", "frames",
                     "worst ms", "p99 ms", "median ms", ">33 ms", "cpu worst", "cpu >33",
                     "peak MiB");
        std::vector<double> all, allCpu;
        double allPeak = 0;
        auto line = [](const std::string& name, std::vector<double> v, std::vector<double> cpu,
                       double peak) {
            std::sort(v.begin(), v.end());
            std::sort(cpu.begin(), cpu.end());
            const size_t n = v.size();
            const double p99 = v[std::min(n - 1, size_t(double(n) * 0.99))];
            auto over = [](const std::vector<double>& x) {
                return long(std::count_if(x.begin(), x.end(), [](double ms) { return ms > 33.0; }));
            };
            std::fprintf(stderr, "%-24s %7zu %9.1f %9.1f %9.2f %7ld %9.1f %7ld %8.1f\n",
                         name.c_str(), n, v.back(), p99, v[n / 2], over(v), cpu.back(), over(cpu),
                         peak);
        };
        for (const auto& [o, name] : byOrder) {
            const Screen& s = screens[name];
            all.insert(all.end(), s.ms.begin(), s.ms.end());
            allCpu.insert(allCpu.end(), s.cpuMs.begin(), s.cpuMs.end());
            allPeak = std::max(allPeak, s.peakMiB);
            line(name, s.ms, s.cpuMs, s.peakMiB);
        }
        if (!all.empty()) line("(all)", all, allCpu, allPeak);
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
    const double cpu = threadCpuMs();
    if (log.started && !log.skipNext) {
        std::string name = ww::app::sceneName();
        if (name.empty()) name = "(transition)";
        Screen& s = log.screens[name];
        if (s.ms.empty()) s.firstOrder = log.order++;
        s.ms.push_back(std::chrono::duration<double, std::milli>(now - log.last).count());
        s.cpuMs.push_back(cpu - log.lastCpu);
        static const char* slowSetting = std::getenv("WW_SLOW_FRAMES");
        static const double slowMs = !slowSetting   ? 0
                                     : *slowSetting ? std::atof(slowSetting)
                                                    : 33.0;
        if (slowMs > 0 && (s.ms.back() > slowMs || s.cpuMs.back() > slowMs))
            std::fprintf(stderr, "slow frame: %s at %.3f s game time: %.1f ms, cpu %.1f ms\n",
                         name.c_str(), ww::Director::getInstance()->gameTime(), s.ms.back(),
                         s.cpuMs.back());
        const double resident = residentMiB();
        s.peakMiB = std::max(s.peakMiB, resident);
        static const char* memorySetting = std::getenv("WW_MEMORY_OVER");
        static const double overMiB = memorySetting ? std::atof(memorySetting) : 0;
        if (overMiB > 0 && resident > overMiB)
            std::fprintf(stderr, "memory: %s at %.3f s game time: %.1f MiB resident\n",
                         name.c_str(), ww::Director::getInstance()->gameTime(), resident);
    }
    log.started = true;
    log.skipNext = false;
    log.last = now;
    log.lastCpu = cpu;
}

extern "C" int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format,
                                    void* pixels, int pitch) {
    static auto read =
        real<int (*)(SDL_Renderer*, const SDL_Rect*, Uint32, void*, int)>("SDL_RenderReadPixels");
    // The driver's screenshots are the only read-backs of a 768 x 1280 target.
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    if (w == 768 && h == 1280) frameLog().skipNext = true;  // not the game's frame
    return read(renderer, rect, format, pixels, pitch);
}
