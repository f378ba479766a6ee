// Draw time per frame of 500 textured sprites from 20 textures: through our
// renderer (queue, sort by global z, batch, SDL_RenderGeometry) against bare
// SDL_RenderGeometry calls drawing the same quads, in the same run, headless.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

using namespace ww;
using Clock = std::chrono::steady_clock;

namespace {

// The heading printed at the end spells out 500 and 20 as text, so a change here needs one there
// as well.
constexpr int kSprites = 500;
constexpr int kTextures = 20;
constexpr int kW = 768, kH = 1024;

struct Quad {
    int texture;
    Vertex corners[4];     // design points, as a sprite queues them
    SDL_Vertex pixels[4];  // the same in window pixels, for the bare loop
};

using FinishFn = void (*)();

// Takes a copy, so the caller's order is kept. An even count gives the upper of the two middle
// values; an empty vector is not allowed, which the minimum of one round ensures.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a driver already set in the environment. SDL reads the variable
    // when its video starts, so this must come before the renderer is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // atoi gives 0 for a word that is not a number, which max raises to one round.
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    auto renderer = Renderer::createOffscreen(kW, kH);
    if (!renderer) {
        std::fprintf(stderr, "no renderer\n");
        return 1;
    }
    // With the design size equal to the window, one design point is one pixel, so both loops draw
    // quads of the same size.
    renderer->setDesignSize(Size(kW, kH));
    SDL_Renderer* sdl = renderer->sdlRenderer();
    // Looked up at run time, so it may be null; timeBlock() then skips it.
    auto glFinish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));

    // Twenty 64 x 64 pictures: a soft disc of its own colour.
    std::vector<RefPtr<Texture>> textures;
    for (int t = 0; t < kTextures; ++t) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Distance from the centre, which lies between pixels 31 and 32, as a fraction of
                // the radius. The alpha below falls with its square: at half the radius it is 255
                // * 0.75, cut to 191, and from the rim outwards it is 0.
                float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
                // Rows are stepped by pitch, as a surface may pad them beyond 64 * 4 bytes.
                uint8_t* p = px + y * s->pitch + x * 4;
                p[0] = uint8_t(40 + 10 * t);
                p[1] = uint8_t(250 - 11 * t);
                p[2] = uint8_t(128 + 6 * t);
                p[3] = uint8_t(d >= 1 ? 0 : 255 * (1 - d * d));
            }
        textures.emplace_back(Texture::createFromSurface(s, "bench " + std::to_string(t)));
        SDL_FreeSurface(s);
        textures.back()->sdlTexture();  // uploaded before timing
    }

    // Sprites scattered, turned and scaled; each draws one of the pictures.
    std::mt19937 rng(7);
    // The generator's seed is fixed, so runs with the same standard library draw the same layout.
    std::uniform_real_distribution<float> ux(0, kW), uy(0, kH), rot(0, 360), sc(0.5f, 1.5f);
    std::vector<Quad> quads(kSprites);
    for (auto& q : quads) {
        q.texture = int(rng() % kTextures);
        // `s` is half a side, 16 to 48 points, because the local corners run from -1 to 1.
        float cx = ux(rng), cy = uy(rng), r = degToRad(rot(rng)), s = sc(rng) * 32;
        float cs = std::cos(r) * s, sn = std::sin(r) * s;
        const Vec2 local[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            // Turns the corner clockwise, with y pointing up: at 90 degrees the corner direction
            // (1, 0) ends up at (0, -1).
            Vec2 p(cx + local[k].x * cs + local[k].y * sn, cy - local[k].x * sn + local[k].y * cs);
            q.corners[k] = {p, Color4B{255, 255, 255, 230}, uv[k]};
            // Design y grows upwards and window y downwards, so 0 becomes 1024. The texture's v
            // also runs down, which is why the lower corners have v = 1.
            q.pixels[k].position = SDL_FPoint{p.x, kH - p.y};
            q.pixels[k].color = SDL_Color{255, 255, 255, 230};
            q.pixels[k].tex_coord = SDL_FPoint{uv[k].x, uv[k].y};
        }
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

    auto oursFrame = [&] {
        renderer->beginFrame({30, 30, 40, 255});
        for (const auto& q : quads)
            renderer->addQuad(0, textures[q.texture].get(), BlendFunc::alphaBlend(), q.corners);
        renderer->endFrame(true);
    };
    auto bareFrame = [&] {
        // Sets target, colour and blend mode itself, so that it does not depend on the state the
        // other loop left behind.
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 30, 30, 40, 255);
        SDL_RenderClear(sdl);
        for (const auto& q : quads) {
            SDL_Texture* t = textures[q.texture]->sdlTexture();
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(sdl, t, q.pixels, 4, kQuadIndices, 6);
        }
        SDL_RenderPresent(sdl);
    };
    // Milliseconds per frame over a block of frames, until the GPU is done.
    auto timeBlock = [&](auto&& frame, int frames, double* cpuMs) {
        double cpu = 0;
        auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i) {
            auto f0 = Clock::now();
            frame();
            // Stops before glFinish, so this sum covers only the frame calls, while `total` also
            // includes the wait for the GPU.
            cpu += std::chrono::duration<double, std::milli>(Clock::now() - f0).count();
            if (glFinish) glFinish();
        }
        double total = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (cpuMs) *cpuMs = cpu / frames;
        return total / frames;
    };

    // Warm-up blocks whose times are thrown away, so that first-use costs stay out of the figures.
    timeBlock(oursFrame, 20, nullptr);
    timeBlock(bareFrame, 20, nullptr);
    std::vector<double> ours, bare, oursCpu, bareCpu;
    for (int r = 0; r < rounds; ++r) {
        double c;
        // The two loops alternate within each round, so that a slow drift of the machine's speed
        // touches both alike.
        ours.push_back(timeBlock(oursFrame, 20, &c));
        oursCpu.push_back(c);
        bare.push_back(timeBlock(bareFrame, 20, &c));
        bareCpu.push_back(c);
    }
    Renderer::Stats stats = renderer->lastFrameStats();
    double o = median(ours), b = median(bare);
    std::printf("draw 500 sprites from 20 textures (%s, %dx%d, median of %d blocks of 20 frames)\n",
                renderer->driverName(), kW, kH, rounds);
    std::printf("  renderer: %.3f ms/frame (%.3f ms before the GPU finishes), %d draw calls\n", o,
                median(oursCpu), stats.drawCalls);
    std::printf(
        "  bare SDL_RenderGeometry: %.3f ms/frame (%.3f ms before the GPU finishes), %d calls\n", b,
        median(bareCpu), kSprites);
    // Below 1 the renderer is faster than the bare calls, above 1 slower.
    std::printf("  ratio renderer / bare: %.3f\n", o / b);
    // The texture references held here and in the pool are dropped while the local `renderer`
    // still exists.
    textures.clear();
    AutoreleasePool::current().clear();
    return 0;
}
