// One sprite scene drawn several ways in the same run: 500 sprites from 20
// pictures, scattered, turned, scaled and a little transparent.
//
// The pictures as 20 textures of their own:
//   ours   Sprite nodes under one node, visited into our renderer (queue,
//          sort by global z, batching, SDL_RenderGeometry) and presented;
//   ours, in order   the same with batches joined only from consecutive
//          work (Renderer::setReorderBatches(false)), as the renderer once did;
//   bare   SDL_RenderGeometry with the same quads, one call per sprite;
//   LÖVE   the same sprites with love.graphics.draw, one call per sprite in
//          the same order (love/main.lua), in a `love` process of its own.
// The same pictures on one atlas page (what anyone drawing many sprites does):
//   ours, one page   Sprite nodes showing their picture's rectangle of the page;
//   floor  one SDL_RenderGeometry call for all 500 quads, made once: what
//          any drawer on SDL_Renderer must at least spend;
//   LÖVE, SpriteBatch   one SpriteBatch over the page, cleared and filled
//          with the 500 sprites every frame (as for sprites that move; ours
//          works the geometry out anew every frame too) and drawn with one call.
//
// Every frame is cleared, drawn, presented and waited for (glFinish), the
// same for all. Rounds alternate them; each round times a block of frames
// after a warm-up. Printed: ms per frame and CPU ms per frame (before the GPU
// wait) of each, draw calls, and the ratios of ours to each peer as
// min / median / max over the rounds.
//
//   sprites_bench [ROUNDS] [FRAMES]      (defaults 5 and 60)
//
// LÖVE is Debian's `love` (bench/debian-packages.txt); without it the LÖVE
// column is left out.
#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/image_io.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

extern char** environ;

using namespace ww;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr int kSprites = 500, kTextures = 20, kSide = 64;
constexpr int kW = 768, kH = 1024;
constexpr uint8_t kAlpha = 230;
const Color4B kClear{30, 30, 40, 255};

struct SpriteSpec {
    int texture;
    float x, y;     // design points, y up
    float degrees;  // clockwise on screen
    float scale;
};

// The scene, the same every run.
std::vector<SpriteSpec> makeScene() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(0, kW), uy(0, kH), rot(0, 360), sc(0.5f, 1.5f);
    std::vector<SpriteSpec> out(kSprites);
    for (auto& s : out) {
        s.texture = int(rng() % kTextures);
        s.x = ux(rng);
        s.y = uy(rng);
        s.degrees = rot(rng);
        s.scale = sc(rng);
    }
    return out;
}

// Picture t: a soft disc of its own colour.
SDL_Surface* makePicture(int t) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = uint8_t(40 + 10 * t);
            p[1] = uint8_t(250 - 11 * t);
            p[2] = uint8_t(128 + 6 * t);
            p[3] = uint8_t(d >= 1 ? 0 : 255 * (1 - d * d));
        }
    return s;
}

// The atlas page: the 20 pictures in a 5 x 4 grid with a clear gutter of
// 2 pixels, so that smooth sampling never reaches a neighbour.
constexpr int kGutter = 2, kColumns = 5, kRows = (kTextures + kColumns - 1) / kColumns;
constexpr int kPageW = kColumns * (kSide + kGutter) + kGutter,
              kPageH = kRows * (kSide + kGutter) + kGutter;
SDL_Rect cellOf(int t) {
    return {kGutter + (t % kColumns) * (kSide + kGutter),
            kGutter + (t / kColumns) * (kSide + kGutter), kSide, kSide};
}
SDL_Surface* makePage() {
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormat(0, kPageW, kPageH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, 0);
    for (int t = 0; t < kTextures; ++t) {
        SDL_Surface* p = makePicture(t);
        SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
        SDL_Rect at = cellOf(t);
        SDL_BlitSurface(p, nullptr, page, &at);
        SDL_FreeSurface(p);
    }
    return page;
}

struct Block {
    double ms = 0, cpuMs = 0;  // per frame
    int drawCalls = 0;
    bool ok = false;
};

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Runs `love DIR SCENE FRAMES WARMUP MODE` and reads its one line of figures.
Block runLove(const std::string& loveDir, const std::string& sceneFile, int frames, int warmup,
              const char* mode) {
    Block b;
    int out[2];
    if (pipe(out) != 0) return b;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string f = std::to_string(frames), w = std::to_string(warmup);
    std::vector<char*> argv = {const_cast<char*>("love"),
                               const_cast<char*>(loveDir.c_str()),
                               const_cast<char*>(sceneFile.c_str()),
                               const_cast<char*>(f.c_str()),
                               const_cast<char*>(w.c_str()),
                               const_cast<char*>(mode),
                               nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "love", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    if (spawned == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
        int status = 0;
        waitpid(pid, &status, 0);
        b.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    close(out[0]);
    const size_t at = text.find("figures ");
    if (!b.ok || at == std::string::npos ||
        std::sscanf(text.c_str() + at, "figures %lf %lf %d", &b.ms, &b.cpuMs, &b.drawCalls) != 3)
        b.ok = false;
    return b;
}

struct Spread {
    double min, median, max;
};
Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    const int warmup = 20;

    auto renderer = Renderer::createOffscreen(kW, kH);
    if (!renderer) {
        std::fprintf(stderr, "no renderer\n");
        return 1;
    }
    renderer->setDesignSize(Size(kW, kH));
    SDL_Renderer* sdl = renderer->sdlRenderer();
    using FinishFn = void (*)();
    auto glFinish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));

    // The pictures: textures for ours and bare, PNG files for LÖVE.
    const fs::path dir =
        fs::temp_directory_path() / ("ww-sprites-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<RefPtr<Texture>> textures;
    for (int t = 0; t < kTextures; ++t) {
        SDL_Surface* s = makePicture(t);
        savePng(s, (dir / ("picture" + std::to_string(t) + ".png")).string(), true);
        textures.emplace_back(Texture::createFromSurface(s, "sprites bench " + std::to_string(t)));
        SDL_FreeSurface(s);
        textures.back()->sdlTexture();  // on the GPU before timing
    }

    const std::vector<SpriteSpec> scene = makeScene();
    // Ours: Sprite nodes, in the scene's order.
    RefPtr<Node> root(Node::create());
    for (const SpriteSpec& s : scene) {
        Sprite* sp = Sprite::createWithTexture(textures[size_t(s.texture)].get());
        sp->setPosition(Vec2(s.x, s.y));
        sp->setRotation(s.degrees);
        sp->setScale(s.scale);
        sp->setOpacity(kAlpha);
        root->addChild(sp);
    }
    // Bare: the same quads in window pixels (y down).
    struct Quad {
        SDL_Texture* texture;
        SDL_Vertex v[4];
    };
    std::vector<Quad> quads;
    for (const SpriteSpec& s : scene) {
        Quad q{textures[size_t(s.texture)]->sdlTexture(), {}};
        const float r = degToRad(s.degrees), h = s.scale * kSide / 2;
        const float cs = std::cos(r) * h, sn = std::sin(r) * h;
        const Vec2 local[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            const float px = s.x + local[k].x * cs + local[k].y * sn;
            const float py = s.y - local[k].x * sn + local[k].y * cs;
            q.v[k] = {SDL_FPoint{px, kH - py}, SDL_Color{255, 255, 255, kAlpha}, uv[k]};
        }
        quads.push_back(q);
    }
    static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    // LÖVE: one line per sprite, "picture x y radians scale", y down.
    const std::string sceneFile = (dir / "scene.txt").string();
    {
        std::ofstream out(sceneFile);
        out << dir.string() << "\n";
        for (const SpriteSpec& s : scene)
            out << s.texture << ' ' << s.x << ' ' << (kH - s.y) << ' ' << degToRad(s.degrees) << ' '
                << s.scale << "\n";
    }

    // One page: the texture for ours and the floor, a PNG and its cells for LÖVE.
    SDL_Surface* pageSurface = makePage();
    savePng(pageSurface, (dir / "page.png").string(), true);
    RefPtr<Texture> page(Texture::createFromSurface(pageSurface, "sprites bench page"));
    SDL_FreeSurface(pageSurface);
    page->sdlTexture();
    {
        std::ofstream out(dir / "page.txt");
        for (int t = 0; t < kTextures; ++t) {
            const SDL_Rect c = cellOf(t);
            out << c.x << ' ' << c.y << ' ' << c.w << ' ' << c.h << "\n";
        }
    }
    RefPtr<Node> pageRoot(Node::create());
    for (const SpriteSpec& s : scene) {
        const SDL_Rect c = cellOf(s.texture);
        Sprite* sp = Sprite::createWithTexture(
            page.get(), Rect(float(c.x), float(c.y), float(c.w), float(c.h)));
        sp->setPosition(Vec2(s.x, s.y));
        sp->setRotation(s.degrees);
        sp->setScale(s.scale);
        sp->setOpacity(kAlpha);
        pageRoot->addChild(sp);
    }
    // The floor: every quad of the page in one vertex list, made once.
    std::vector<SDL_Vertex> floorVertices;
    std::vector<int> floorIndices;
    for (size_t i = 0; i < scene.size(); ++i) {
        const SDL_Rect c = cellOf(scene[i].texture);
        const float u0 = float(c.x) / kPageW, u1 = float(c.x + c.w) / kPageW;
        const float v0 = float(c.y) / kPageH, v1 = float(c.y + c.h) / kPageH;
        const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        const int base = int(floorVertices.size());
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex v = quads[i].v[k];
            v.tex_coord = uv[k];
            floorVertices.push_back(v);
        }
        for (int k : kQuadIndices) floorIndices.push_back(base + k);
    }

    auto oursBlock = [&](int n, bool reorder, bool onePage) {
        renderer->setReorderBatches(reorder);
        Block b;
        for (int i = 0; i < warmup + n; ++i) {
            if (i == warmup) b = Block{};
            const auto t0 = Clock::now();
            renderer->beginFrame(kClear);
            (onePage ? pageRoot : root)->visit(*renderer, AffineTransform::identity());
            renderer->endFrame(true);  // presents, then waits for the GPU
            const double all = msSince(t0);
            b.ms += all;
            b.cpuMs += all - renderer->lastFrameStats().gpuWaitMs;
        }
        b.ms /= n;
        b.cpuMs /= n;
        b.drawCalls = renderer->lastFrameStats().drawCalls;
        b.ok = true;
        renderer->setReorderBatches(true);
        return b;
    };
    // Bare SDL: clear, `draw`, present and wait, `calls` draw calls a frame.
    auto sdlBlock = [&](int n, int calls, auto draw) {
        Block b;
        for (int i = 0; i < warmup + n; ++i) {
            if (i == warmup) b = Block{};
            const auto t0 = Clock::now();
            SDL_SetRenderTarget(sdl, nullptr);
            SDL_SetRenderDrawColor(sdl, kClear.r, kClear.g, kClear.b, kClear.a);
            SDL_RenderClear(sdl);
            draw();
            SDL_RenderPresent(sdl);
            b.cpuMs += msSince(t0);
            if (glFinish) glFinish();
            b.ms += msSince(t0);
        }
        b.ms /= n;
        b.cpuMs /= n;
        b.drawCalls = calls;
        b.ok = true;
        return b;
    };
    auto floorBlock = [&](int n) {
        SDL_Texture* texture = page->sdlTexture();
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return sdlBlock(n, 1, [&] {
            SDL_RenderGeometry(sdl, texture, floorVertices.data(), int(floorVertices.size()),
                               floorIndices.data(), int(floorIndices.size()));
        });
    };
    auto bareBlock = [&](int n) {
        return sdlBlock(n, kSprites, [&] {
            for (const Quad& q : quads) {
                SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(sdl, q.texture, q.v, 4, kQuadIndices, 6);
            }
        });
    };

    std::vector<double> oursMs, inOrderMs, bareMs, loveMs, oursCpu, inOrderCpu, bareCpu, loveCpu,
        vsLove, inOrderVsLove, vsBare, cpuVsLove;
    std::vector<double> pageMs, pageCpu, floorMs, floorCpu, batchMs, batchCpu, pageVsFloor,
        pageVsFloorCpu, pageVsBatch, pageVsBatchCpu;
    int oursCalls = 0, inOrderCalls = 0, loveCalls = 0, pageCalls = 0, batchCalls = 0;
    bool haveLove = true;
    for (int r = 0; r < rounds; ++r) {
        const Block o = oursBlock(frames, true, false);
        const Block io = oursBlock(frames, false, false);
        const Block b = bareBlock(frames);
        const Block p = oursBlock(frames, true, true);
        const Block f = floorBlock(frames);
        pageCalls = p.drawCalls;
        pageMs.push_back(p.ms);
        pageCpu.push_back(p.cpuMs);
        floorMs.push_back(f.ms);
        floorCpu.push_back(f.cpuMs);
        pageVsFloor.push_back(p.ms / f.ms);
        pageVsFloorCpu.push_back(p.cpuMs / f.cpuMs);
        oursCalls = o.drawCalls;
        inOrderCalls = io.drawCalls;
        inOrderMs.push_back(io.ms);
        inOrderCpu.push_back(io.cpuMs);
        oursMs.push_back(o.ms);
        oursCpu.push_back(o.cpuMs);
        bareMs.push_back(b.ms);
        bareCpu.push_back(b.cpuMs);
        vsBare.push_back(o.ms / b.ms);
        if (haveLove) {
            const Block l = runLove(WW_SPRITES_LOVE_DIR, sceneFile, frames, warmup, "each");
            const Block lb = runLove(WW_SPRITES_LOVE_DIR, sceneFile, frames, warmup, "batch");
            if (!l.ok || !lb.ok) {
                std::fprintf(stderr,
                             "LÖVE did not run: install it with tools/install-deps "
                             "bench/debian-packages.txt; going on without it\n");
                haveLove = false;
            } else {
                loveCalls = l.drawCalls;
                loveMs.push_back(l.ms);
                loveCpu.push_back(l.cpuMs);
                vsLove.push_back(o.ms / l.ms);
                inOrderVsLove.push_back(io.ms / l.ms);
                cpuVsLove.push_back(o.cpuMs / l.cpuMs);
                batchCalls = lb.drawCalls;
                batchMs.push_back(lb.ms);
                batchCpu.push_back(lb.cpuMs);
                pageVsBatch.push_back(p.ms / lb.ms);
                pageVsBatchCpu.push_back(p.cpuMs / lb.cpuMs);
            }
        }
    }

    std::printf(
        "%d sprites from %d pictures, %dx%d, %s; %d rounds of %d frames (min / median / max)\n",
        kSprites, kTextures, kW, kH, renderer->driverName(), rounds, frames);
    auto row = [](const char* name, const std::vector<double>& ms, const std::vector<double>& cpu,
                  int calls) {
        const Spread a = spread(ms), c = spread(cpu);
        std::printf(
            "  %-15s %7.3f / %7.3f / %7.3f ms per frame, CPU %6.3f / %6.3f / %6.3f ms, %d draw "
            "calls\n",
            name, a.min, a.median, a.max, c.min, c.median, c.max, calls);
    };
    std::printf("the pictures as textures of their own:\n");
    row("ours", oursMs, oursCpu, oursCalls);
    row("ours, in order", inOrderMs, inOrderCpu, inOrderCalls);
    row("bare", bareMs, bareCpu, kSprites);
    if (!loveMs.empty()) row("LÖVE", loveMs, loveCpu, loveCalls);
    std::printf("the pictures on one %dx%d atlas page:\n", kPageW, kPageH);
    row("ours, one page", pageMs, pageCpu, pageCalls);
    row("floor", floorMs, floorCpu, 1);
    if (!batchMs.empty()) row("LÖVE SpriteBatch", batchMs, batchCpu, batchCalls);
    auto ratio = [](const char* name, const std::vector<double>& v) {
        const Spread s = spread(v);
        std::printf("  %-26s %.3f / %.3f / %.3f\n", name, s.min, s.median, s.max);
    };
    if (!vsLove.empty()) {
        ratio("ours / LÖVE", vsLove);
        ratio("ours / LÖVE, CPU", cpuVsLove);
        ratio("ours in order / LÖVE", inOrderVsLove);
    }
    ratio("ours / bare", vsBare);
    ratio("ours, one page / floor", pageVsFloor);
    ratio("ours, one page / floor, CPU", pageVsFloorCpu);
    if (!pageVsBatch.empty()) {
        ratio("ours, one page / SpriteBatch", pageVsBatch);
        ratio("the same, CPU", pageVsBatchCpu);
    }

    root = nullptr;
    pageRoot = nullptr;
    page = nullptr;
    textures.clear();
    AutoreleasePool::current().clear();
    fs::remove_all(dir);
    return 0;
}
