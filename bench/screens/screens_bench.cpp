// Whole-screen figures for the splash, the home screen, the activity map and
// the bath, each on the real director with frames of exactly 1/60 s:
//
//   Logic/<screen>      game logic per frame: Director::mainLoop with no
//                       renderer current, so the draw step is skipped
//                       (input, timers, actions, skeletons, particles).
//   Build/<screen>/warm scene build: createScene() and entering it, with the
//                       pictures and skeletons already cached (a revisit).
//   Build/<screen>/cold the same after dropping the picture and skeleton
//                       caches (a first visit; particle files stay parsed).
//                       pictures_ready_ms: from the start of the build until
//                       the decoder's workers have every picture decoded.
//   Draw/<screen>       one frame of the screen drawn through our renderer
//                       (scene visit, queue, sort, batch, SDL_RenderGeometry)
//                       against bare SDL_RenderGeometry replaying the very
//                       calls of one captured frame of that screen, in the
//                       same iteration, until the GPU is done. Counters:
//                       ours_ms, bare_ms, ratio = ours / bare, and
//                       per_quad_ms: the same triangles sent two at a time
//                       (a drawer without batching); ours_cpu_ms,
//                       bare_cpu_ms and cpu_ratio: the same before the GPU
//                       is waited for (what the program's own thread spends;
//                       the renderer's own wait at the present is taken out
//                       and shown apart as ours_wait_ms).
//
// The machine is shared: read the ratios; absolute times only as a guide.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activities/bath/Phase1_CatCleanView.h"
#include "activities/dressup/Phase7_DressUp.h"
#include "activities/feeding/Phase_3.h"
#include "activities/health/Phase2_CatWaight.h"
#include "activities/nose/View4_Cat.h"
#include "activities/trampoline/Phase6.h"
#include "activities/treadmill/Phase_5.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/platform/host_bridge.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/storage/file_utils.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/SplashScreen.h"
#include "shell/Globals.h"

using Clock = std::chrono::steady_clock;

// ---- capture of what one frame sends to SDL ---------------------------------------------
// The game library's calls to SDL_RenderGeometry land here (the program
// exports this symbol) and go on to SDL's own; while a capture is open each
// call is kept with the output, texture and blend mode in force.
namespace {

struct GeometryCall {
    SDL_Texture* target;
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

using GeometryFn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
std::vector<GeometryCall>* gCapture = nullptr;

GeometryFn sdlRenderGeometry() {
    static GeometryFn real = reinterpret_cast<GeometryFn>(dlsym(RTLD_NEXT, "SDL_RenderGeometry"));
    return real;
}

}  // namespace

extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                  const SDL_Vertex* vertices, int num_vertices, const int* indices,
                                  int num_indices) {
    if (gCapture) {
        GeometryCall call{SDL_GetRenderTarget(renderer), texture, SDL_BLENDMODE_BLEND, {}, {}};
        if (texture)
            SDL_GetTextureBlendMode(texture, &call.blend);
        else
            SDL_GetRenderDrawBlendMode(renderer, &call.blend);
        call.vertices.assign(vertices, vertices + num_vertices);
        if (indices) call.indices.assign(indices, indices + num_indices);
        gCapture->push_back(std::move(call));
    }
    return sdlRenderGeometry()(renderer, texture, vertices, num_vertices, indices, num_indices);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;

ww::Director* director() {
    return ww::Director::getInstance();
}

// A host that answers every call, as a phone would.
class QuietHost : public ww::HostBridge {
public:
    bool call(ww::HostCall, const std::string&) override { return true; }
};

struct ScreenCase {
    const char* name;
    ww::Scene* (*make)();
    double settleSeconds;  // past the screen's opening animations
};

const ScreenCase kScreens[] = {
    {"SplashScreen", &SplashScreen::createScene, 0.5},
    {"MainScreen", &MainScreen::createScene, 4.0},
    {"LevelScreen", &LevelScreen::createScene, 3.0},
    {"Phase1_CatCleanView", &Phase1_CatCleanView::createScene, 3.0},
    {Phase_3::kClassName, &Phase_3::createScene, 3.5},
    {"Phase_5", &Phase_5::createScene, 3.0},
    {Phase7_DressUp::kClassName, &Phase7_DressUp::createScene, 2.0},
    {View4_Cat::kClassName, &View4_Cat::createScene, 3.0},
    {"Phase2_CatWaight", &Phase2_CatWaight::createScene, 3.0},
    {"Phase6", &Phase6::createScene, 2.0},
};

ww::Node* mainLayer() {
    ww::Scene* s = director()->getRunningScene();
    return s && !s->getChildren().empty() ? s->getChildren().front() : nullptr;
}

// The globals, folders and sound as the launch leaves them; a fresh director.
void freshDirector() {
    director()->reset();
    director()->setDesignResolutionSize(768, 1024);
    ww::Random::shared().seed(8);
    music = 1;
    effects = 1;
    isIphone5 = true;
    I5_Width = 44;
    auto& audio = ww::AudioEngine::shared();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.clearLog();
}

// Runs the screen and steps it into its steady state. The splash is held:
// its hand-over to the home screen is taken off.
bool startScreen(const ScreenCase& c) {
    freshDirector();
    director()->runWithScene(c.make());
    director()->mainLoop(kFrame);
    ww::Node* layer = mainLayer();
    if (!layer || layer->className() != c.name) return false;
    if (std::string(c.name) == "SplashScreen") layer->unschedule("RunMyScene");
    for (int i = 0, n = int(std::lround(c.settleSeconds * 60)); i < n; ++i)
        director()->mainLoop(kFrame);
    return mainLayer() == layer;
}

// The offscreen renderer for the draw figures; the logic figures run with none.
std::unique_ptr<ww::Renderer>& rendererSlot() {
    static std::unique_ptr<ww::Renderer> r;
    return r;
}
ww::Renderer* needRenderer() {
    auto& r = rendererSlot();
    if (!r) {
        r = ww::Renderer::createOffscreen(768, 1024);
        if (r) r->setDesignSize(ww::Size(768, 1024));
    }
    if (r) r->makeCurrent();
    return r.get();
}
void dropRenderer() {
    director()->reset();  // nothing queued or held for the old renderer
    rendererSlot().reset();
}

using FinishFn = void (*)();
FinishFn glFinishFn() {
    static FinishFn f = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    return f;
}
void gpuDone() {
    if (FinishFn f = glFinishFn()) f();
}

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// ---- the figures -------------------------------------------------------------------------

void Logic(benchmark::State& st, const ScreenCase* c) {
    dropRenderer();
    if (ww::Renderer::current()) {
        st.SkipWithError("a renderer is still current");
        return;
    }
    if (!startScreen(*c)) {
        st.SkipWithError("the screen did not start");
        return;
    }
    ww::Node* layer = mainLayer();
    const auto t0 = Clock::now();
    for (auto _ : st) director()->mainLoop(kFrame);
    const double ms = msSince(t0) / double(st.iterations());
    if (mainLayer() != layer) st.SkipWithError("the screen changed while stepping");
    st.counters["frame_ms"] = ms;
    st.counters["budget_pct"] = 100.0 * ms / kBudgetMs;
    freshDirector();
}

void Build(benchmark::State& st, const ScreenCase* c, bool cold) {
    dropRenderer();
    freshDirector();
    double readyMs = 0;
    int builds = 0;
    for (auto _ : st) {
        if (cold) {
            st.PauseTiming();
            ww::TextureCache::shared().removeAllTextures();
            ww::skel::SkeletonCache::shared().clear();
            st.ResumeTiming();
        }
        const auto start = Clock::now();
        director()->runWithScene(c->make());  // built, then entered
        st.PauseTiming();
        // The pictures decode on the decoder's workers meanwhile: how long
        // after the build starts they are all there (a first frame waits
        // for what is missing).
        while (ww::TextureCache::shared().decodingCount() > 0) SDL_Delay(0);
        readyMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++builds;
        ww::Node* layer = mainLayer();
        const bool ok = layer && layer->className() == c->name;
        freshDirector();
        st.ResumeTiming();
        if (!ok) {
            st.SkipWithError("the screen did not build");
            break;
        }
    }
    if (builds > 0) st.counters["pictures_ready_ms"] = readyMs / double(builds);
}

// One frame's calls replayed with bare SDL: clear, the calls in order on
// the same outputs with the same blend modes, present. With `perQuad` every
// call is cut into calls of two triangles.
void replay(SDL_Renderer* sdl, const std::vector<GeometryCall>& calls, bool perQuad) {
    const GeometryFn geometry = sdlRenderGeometry();
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_Texture* target = nullptr;
    for (const GeometryCall& c : calls) {
        if (c.target != target) {
            SDL_SetRenderTarget(sdl, c.target);
            target = c.target;
        }
        if (c.texture)
            SDL_SetTextureBlendMode(c.texture, c.blend);
        else
            SDL_SetRenderDrawBlendMode(sdl, c.blend);
        const int nv = int(c.vertices.size()), ni = int(c.indices.size());
        if (!perQuad || ni == 0) {
            geometry(sdl, c.texture, c.vertices.data(), nv, ni ? c.indices.data() : nullptr, ni);
            continue;
        }
        for (int i = 0; i < ni; i += 6)
            geometry(sdl, c.texture, c.vertices.data(), nv, c.indices.data() + i,
                     std::min(6, ni - i));
    }
    if (target) SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderPresent(sdl);
}

void Draw(benchmark::State& st, const ScreenCase* c) {
    ww::Renderer* r = needRenderer();
    if (!r) {
        st.SkipWithError("no renderer");
        return;
    }
    if (!startScreen(*c)) {
        st.SkipWithError("the screen did not start");
        return;
    }
    // The screen stands still from here on: every drawScene draws this frame.
    std::vector<GeometryCall> frame;
    director()->drawScene();
    gpuDone();
    gCapture = &frame;
    director()->drawScene();
    gCapture = nullptr;
    gpuDone();
    const ww::Renderer::Stats stats = r->lastFrameStats();
    SDL_Renderer* sdl = r->sdlRenderer();
    size_t triangles = 0;
    for (const auto& call : frame) triangles += call.indices.size() / 3;

    double ours = 0, bare = 0, perQuad = 0, oursCpu = 0, bareCpu = 0, oursWait = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        director()->drawScene();
        const double wait = r->lastFrameStats().gpuWaitMs;  // the present's glFinish
        oursCpu += msSince(t0) - wait;
        oursWait += wait;
        gpuDone();
        ours += msSince(t0);
        t0 = Clock::now();
        replay(sdl, frame, false);
        bareCpu += msSince(t0);
        gpuDone();
        bare += msSince(t0);
        t0 = Clock::now();
        replay(sdl, frame, true);
        gpuDone();
        perQuad += msSince(t0);
        ww::AutoreleasePool::current().clear();
    }
    const double n = double(st.iterations());
    st.counters["ours_ms"] = ours / n;
    st.counters["bare_ms"] = bare / n;
    st.counters["ratio"] = bare > 0 ? ours / bare : 0;
    st.counters["per_quad_ms"] = perQuad / n;
    st.counters["ours_cpu_ms"] = oursCpu / n;
    st.counters["bare_cpu_ms"] = bareCpu / n;
    st.counters["cpu_ratio"] = bareCpu > 0 ? oursCpu / bareCpu : 0;
    st.counters["ours_wait_ms"] = oursWait / n;
    st.counters["budget_pct"] = 100.0 * (ours / n) / kBudgetMs;
    st.counters["draw_calls"] = double(stats.drawCalls);
    st.counters["triangles"] = double(triangles);
    st.SetLabel(r->driverName());
    freshDirector();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ww::setLogToStderr(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ww-screens-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    ww::FileUtils::shared().setResourceRoot(WW_RESOURCES_DIR);
    ww::FileUtils::shared().setWritablePath(data.string());
    static QuietHost host;
    ww::setHostBridge(&host);
    auto& audio = ww::AudioEngine::shared();
    audio.open();
    audio.setClock([] { return director()->gameTime(); });

    // Logic first, with no renderer at all; the draw figures make one.
    for (const ScreenCase& c : kScreens)
        benchmark::RegisterBenchmark((std::string("Logic/") + c.name).c_str(), Logic, &c);
    for (const ScreenCase& c : kScreens) {
        benchmark::RegisterBenchmark((std::string("Build/") + c.name + "/warm").c_str(), Build, &c,
                                     false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Build/") + c.name + "/cold").c_str(), Build, &c,
                                     true)
            ->Unit(benchmark::kMillisecond);
    }
    for (const ScreenCase& c : kScreens)
        benchmark::RegisterBenchmark((std::string("Draw/") + c.name).c_str(), Draw, &c)
            ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    freshDirector();
    rendererSlot().reset();
    ww::TextureCache::shared().removeAllTextures();
    ww::AutoreleasePool::current().clear();
    ww::setHostBridge(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}
