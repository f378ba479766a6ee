#include "engine/render/renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <numeric>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace ww {

namespace {

// Does not own the renderer. Creating a renderer or calling makeCurrent sets it, a flush points it
// at its own renderer for as long as it runs, and the destructor clears it if it still points
// there.
Renderer* gCurrent = nullptr;

using ColorMaskFn = void (*)(unsigned char, unsigned char, unsigned char, unsigned char);
using AttachFn = void (*)(unsigned, unsigned, unsigned, unsigned, int);
using FinishFn = void (*)();
using GetStringFn = const unsigned char* (*)(unsigned);

// One bit per channel, packed by setColorMask: red 1, green 2, blue 4, alpha 8. A mask of 7
// therefore writes colour and leaves alpha alone.
constexpr uint8_t kMaskAll = 0xF;

bool glFactor(uint32_t gl, SDL_BlendFactor& out) {
    switch (gl) {
        case blend::ZERO:
            out = SDL_BLENDFACTOR_ZERO;
            return true;
        case blend::ONE:
            out = SDL_BLENDFACTOR_ONE;
            return true;
        case blend::SRC_COLOR:
            out = SDL_BLENDFACTOR_SRC_COLOR;
            return true;
        case blend::ONE_MINUS_SRC_COLOR:
            out = SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
            return true;
        case blend::SRC_ALPHA:
            out = SDL_BLENDFACTOR_SRC_ALPHA;
            return true;
        case blend::ONE_MINUS_SRC_ALPHA:
            out = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
            return true;
        case blend::DST_ALPHA:
            out = SDL_BLENDFACTOR_DST_ALPHA;
            return true;
        case blend::ONE_MINUS_DST_ALPHA:
            out = SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
            return true;
        case blend::DST_COLOR:
            out = SDL_BLENDFACTOR_DST_COLOR;
            return true;
        case blend::ONE_MINUS_DST_COLOR:
            out = SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
            return true;
        default:
            return false;
    }
}

}  // namespace

struct Renderer::Impl {
    enum Kind : uint8_t { Geometry, Command };
    struct Item {
        float z;
        Kind kind;
        uint8_t mask;
        Texture* texture;  // retained until drawn; null for plain colour
        SDL_BlendMode blend;
        int v0, vn, i0, in;
        int command;
        float x0, y0, x1, y1;  // box of the vertices, design points
    };
    // Triangles drawn by one SDL_RenderGeometry: items of one texture, blend
    // mode and colour mask, in the order they were queued.
    struct Batch {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        uint8_t mask;
        float x0, y0, x1, y1;  // box of all its items
        int head, tail;        // its first and last entry in Scratch::planned
    };
    // One output being built: the window (target null) or a render target.
    struct Level {
        Texture* target = nullptr;
        std::vector<Item> items;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<std::function<void()>> commands;
    };

    SDL_Window* window = nullptr;
    bool ownsWindow = false;
    SDL_Renderer* sdl = nullptr;
    std::string driver;
    Size design{768, 1024};
    std::deque<Level> levels{1};     // deque: a level stays put while others are pushed
    uint8_t mask = kMaskAll;         // for work queued from now on
    uint8_t appliedMask = kMaskAll;  // what the graphics library has
    ColorMaskFn glColorMask = nullptr;
    AttachFn glFramebufferTexture2D = nullptr;
    // Set where nothing ever shows the frames (the offscreen video driver, a
    // hidden window): the graphics library then queues the drawing of frame
    // after frame without bound, so each frame is waited for.
    FinishFn glFinish = nullptr;
    // Set on Mesa's software rasterisers. They hold on to every picture a
    // stretch of drawing sampled until they reuse its slot, and take the
    // first slot that is idle: drawing to another output while the last one
    // is still being filled takes a second slot, which then keeps those
    // pictures alive long after they are destroyed (20 MiB of the clinic's
    // after one sweep of the x-ray). Waiting for the last output's drawing
    // at each switch keeps all drawing in the first slot.
    FinishFn finishOnSwitch = nullptr;
    bool maskWarned = false;
    std::map<std::pair<uint32_t, uint32_t>, SDL_BlendMode> blendModes;
    // The work being drawn, taken out of its level so that commands run
    // during the draw may queue (or push targets) safely. One per nesting.
    struct Scratch {
        std::vector<Item> items;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<std::function<void()>> commands;
        std::vector<int> order;
        std::vector<Batch> batches;
        std::vector<int> planned;      // item indices, in the order they were planned
        std::vector<int> nextInBatch;  // per planned entry: the next of its batch, or -1
        std::vector<SDL_Vertex> batchVertices;
        std::vector<int> batchIndices;
    };
    // A deque because a command may start a nested flush, which can append a Scratch while the
    // outer flush still holds a reference to its own.
    std::deque<Scratch> scratch;
    // Number of flushes under way, which is also the index of the next free Scratch. Entries are
    // kept afterwards so that their buffers can be reused.
    size_t flushDepth = 0;
    bool joinBatches = true;
    Stats stats, lastStats;

    SDL_BlendMode blendMode(BlendFunc f) {
        auto key = std::make_pair(f.src, f.dst);
        auto it = blendModes.find(key);
        if (it != blendModes.end()) return it->second;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_BlendFactor s, d;
        if (f == BlendFunc::alphaBlend()) {
            mode = SDL_BLENDMODE_BLEND;  // keeps target alpha opaque under half-transparent paint
        } else if (glFactor(f.src, s) && glFactor(f.dst, d)) {
            // The graphics library's glBlendFunc uses one pair for colour and alpha.
            mode = SDL_ComposeCustomBlendMode(s, d, SDL_BLENDOPERATION_ADD, s, d,
                                              SDL_BLENDOPERATION_ADD);
        } else {
            logTag("render", "unknown blend factors 0x%x 0x%x; drawing with alpha blending",
                   unsigned(f.src), unsigned(f.dst));
        }
        blendModes[key] = mode;
        return mode;
    }

    void applyMask(uint8_t m) {
        if (m == appliedMask) return;
        if (!glColorMask) {
            if (!maskWarned) logTag("render", "colour mask needs the OpenGL renderer; ignored");
            maskWarned = true;
            appliedMask = m;
            return;
        }
        SDL_RenderFlush(sdl);  // what is queued in SDL draws with the old mask
        glColorMask(m & 1, (m >> 1) & 1, (m >> 2) & 1, (m >> 3) & 1);
        appliedMask = m;
    }

    // Pixel size of a level's output and the design size shown on it.
    void outputOf(const Level& level, float& pw, float& ph, float& dw, float& dh) {
        if (level.target) {
            pw = dw = float(level.target->pixelWidth());
            ph = dh = float(level.target->pixelHeight());
        } else {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(sdl, &w, &h);
            pw = float(w);
            ph = float(h);
            dw = design.width > 0 ? design.width : pw;
            dh = design.height > 0 ? design.height : ph;
        }
    }

    bool bindOutput(Level& level) {
        SDL_Texture* t = nullptr;
        if (level.target) {
            t = level.target->sdlTexture();
            if (!t) return false;
        }
        if (SDL_GetRenderTarget(sdl) != t) setOutput(t);
        return true;
    }

    void setOutput(SDL_Texture* t) {
        SDL_SetRenderTarget(sdl, t);
        if (finishOnSwitch) finishOnSwitch();
    }

    // Sends the collected vertices and indices as one draw call and empties both arrays for the
    // next batch. Untextured geometry takes its blend mode from the renderer's draw state,
    // textured geometry from the texture, hence the two branches.
    void emit(Scratch& sc, SDL_Texture* texture, SDL_BlendMode mode) {
        auto& batchVertices = sc.batchVertices;
        auto& batchIndices = sc.batchIndices;
        if (batchIndices.empty()) return;
        if (texture) {
            SDL_SetTextureBlendMode(texture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(sdl, mode);
        }
        SDL_RenderGeometry(sdl, texture, batchVertices.data(), int(batchVertices.size()),
                           batchIndices.data(), int(batchIndices.size()));
        stats.drawCalls++;
        stats.triangles += int(batchIndices.size() / 3);
        batchVertices.clear();
        batchIndices.clear();
    }

    // Drops queued work without drawing it, giving back the references addTriangles took. The
    // destructor uses it for work that was never flushed.
    void releaseQueued(Level& level) {
        for (const Item& it : level.items)
            if (it.texture) it.texture->release();
        level.items.clear();
        level.vertices.clear();
        level.indices.clear();
        level.commands.clear();
    }

    // Swaps the level's work with an empty Scratch before drawing, so whatever a command queues on
    // this level goes into fresh arrays and waits for a later flush instead of changing the arrays
    // being read. The swap also hands the old buffers back and forth, which saves allocations.
    // When the output cannot be bound the work is dropped, but its textures are still released.
    void flushLevel(Level& level) {
        if (level.items.empty()) return;
        if (scratch.size() <= flushDepth) scratch.emplace_back();
        Scratch& sc = scratch[flushDepth++];
        std::swap(sc.items, level.items);
        std::swap(sc.vertices, level.vertices);
        std::swap(sc.indices, level.indices);
        std::swap(sc.commands, level.commands);
        Renderer* previous = gCurrent;
        // Commands run during the draw may ask for Renderer::current() and must get this renderer,
        // even if another one was current when the flush began.
        gCurrent = owner;
        if (bindOutput(level)) drawScratch(level, sc);
        for (const Item& it : sc.items)
            if (it.texture) it.texture->release();
        sc.items.clear();
        sc.vertices.clear();
        sc.indices.clear();
        sc.commands.clear();
        gCurrent = previous;
        --flushDepth;
    }

    // Written as the negation of "clearly apart" because comparisons with NaN are false: a NaN
    // edge then yields true, which keeps the order, where a direct test would report no overlap
    // and let the work move.
    static bool overlaps(float ax0, float ay0, float ax1, float ay1, const Item& b) {
        // Touching boxes count, and so does a box with NaN in it.
        return !(ax1 < b.x0 || b.x1 < ax0 || ay1 < b.y0 || b.y1 < ay0);
    }

    // How far back a piece of work looks for a batch it may join, and how many
    // boxes it compares on the way; past either it starts a batch of its own.
    static constexpr int kLookBack = 32;
    // Counted per piece of work over all the batches it looks past, not per batch. The 257th
    // comparison counts as a hit without being made, so giving up early costs a draw call but
    // never changes the picture.
    static constexpr int kBoxChecks = 256;

    // Groups a run of geometry (no command inside) into batches; the batches
    // of the run before have been drawn. A piece of work joins the latest
    // batch of its texture, blend mode and mask when nothing drawn in between
    // overlaps it: the pixels come out exactly as drawing everything in
    // order would make them, because only work that covers no common pixel
    // changes places.
    void planRun(Scratch& sc, const std::vector<Item>& items, const int* run, size_t n) {
        auto& batches = sc.batches;
        for (size_t r = 0; r < n; ++r) {
            const int k = run[r];
            const Item& it = items[size_t(k)];
            SDL_Texture* tex = nullptr;
            if (it.texture) {
                tex = it.texture->sdlTexture();
                if (!tex) continue;  // empty texture: nothing to draw
            }
            int join = -1;
            if (!batches.empty()) {
                const Batch& last = batches.back();
                if (last.texture == tex && last.blend == it.blend && last.mask == it.mask)
                    join = int(batches.size()) - 1;
            }
            if (join < 0 && joinBatches) {
                int checks = 0;
                const int stop = std::max(0, int(batches.size()) - kLookBack);
                for (int bi = int(batches.size()) - 1; bi >= stop; --bi) {
                    const Batch& b = batches[size_t(bi)];
                    if (b.texture == tex && b.blend == it.blend && b.mask == it.mask) {
                        join = bi;
                        break;
                    }
                    // Would it pass over something it overlaps?
                    if (!overlaps(b.x0, b.y0, b.x1, b.y1, it)) continue;
                    bool hit = false;
                    for (int q = b.head; q >= 0 && !hit; q = sc.nextInBatch[size_t(q)]) {
                        const Item& o = items[size_t(sc.planned[size_t(q)])];
                        hit = ++checks > kBoxChecks || overlaps(o.x0, o.y0, o.x1, o.y1, it);
                    }
                    if (hit) break;
                }
            }
            const int entry = int(sc.planned.size());
            sc.planned.push_back(k);
            sc.nextInBatch.push_back(-1);
            if (join < 0) {
                batches.push_back(
                    {tex, it.blend, it.mask, it.x0, it.y0, it.x1, it.y1, entry, entry});
            } else {
                Batch& b = batches[size_t(join)];
                b.x0 = std::min(b.x0, it.x0);
                b.y0 = std::min(b.y0, it.y0);
                b.x1 = std::max(b.x1, it.x1);
                b.y1 = std::max(b.y1, it.y1);
                sc.nextInBatch[size_t(b.tail)] = entry;
                b.tail = entry;
            }
        }
    }

    // Draws the batches planned so far, in order, and forgets them.
    void drawBatches(Scratch& sc, float sx, float sy, float ph) {
        auto& batches = sc.batches;
        for (const Batch& b : batches) {
            // Must come before this batch is emitted: applyMask flushes what SDL still holds from
            // earlier batches under the old mask.
            applyMask(b.mask);
            for (int q = b.head; q >= 0; q = sc.nextInBatch[size_t(q)]) {
                const Item& it = sc.items[size_t(sc.planned[size_t(q)])];
                const int base = int(sc.batchVertices.size());
                const Vertex* src = sc.vertices.data() + it.v0;
                for (int v = 0; v < it.vn; ++v, ++src) {
                    SDL_Vertex dst;
                    dst.position.x = src->pos.x * sx;
                    // Design space has y up and SDL has y down. With a design height of 1024 on
                    // 512 pixels, sy is 0.5: y = 0 lands at 512, the bottom edge, and y = 1024 at
                    // 0, the top.
                    dst.position.y = ph - src->pos.y * sy;
                    dst.color = SDL_Color{src->color.r, src->color.g, src->color.b, src->color.a};
                    dst.tex_coord.x = src->uv.x;
                    dst.tex_coord.y = src->uv.y;
                    sc.batchVertices.push_back(dst);
                }
                const int* idx = sc.indices.data() + it.i0;
                // Indices are stored relative to their own item, so they are shifted by the
                // vertices already in the batch: for a second quad after one with four vertices,
                // base is 4 and 0, 1, 2 become 4, 5, 6.
                for (int i = 0; i < it.in; ++i) sc.batchIndices.push_back(base + idx[i]);
            }
            emit(sc, b.texture, b.blend);
        }
        batches.clear();
        sc.planned.clear();
        sc.nextInBatch.clear();
    }

    void drawScratch(Level& level, Scratch& sc) {
        float pw, ph, dw, dh;
        outputOf(level, pw, ph, dw, dh);
        const float sx = pw / dw, sy = ph / dh;

        const auto& items = sc.items;
        auto& order = sc.order;
        order.resize(items.size());
        std::iota(order.begin(), order.end(), 0);
        bool sorted = std::is_sorted(items.begin(), items.end(),
                                     [](const Item& a, const Item& b) { return a.z < b.z; });
        if (!sorted)
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return items[a].z < items[b].z; });

        // Runs of geometry between commands; a command sees everything
        // before it drawn and nothing after it.
        size_t start = 0;
        for (size_t k = 0; k <= order.size(); ++k) {
            const bool end = k == order.size();
            if (!end && items[size_t(order[k])].kind != Command) continue;
            planRun(sc, items, order.data() + start, k - start);
            drawBatches(sc, sx, sy, ph);
            start = k + 1;
            if (end) break;
            SDL_RenderFlush(sdl);
            sc.commands[size_t(items[size_t(order[k])].command)]();
            bindOutput(level);  // the command may have drawn elsewhere
        }
        applyMask(kMaskAll);  // flushes with the mask in force, then restores it
    }

    Renderer* owner = nullptr;
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {
    _impl->owner = this;
}

// Order matters. Queued textures are released and GPU textures dropped while the SDL renderer
// still exists, then the renderer goes, and the window it draws to goes last, if this object made
// it.
Renderer::~Renderer() {
    for (auto& level : _impl->levels) _impl->releaseQueued(level);
    Texture::dropGpuTexturesOf(this);
    if (_impl->sdl) SDL_DestroyRenderer(_impl->sdl);
    if (_impl->ownsWindow && _impl->window) SDL_DestroyWindow(_impl->window);
    if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::current() {
    return gCurrent;
}

std::unique_ptr<Renderer> Renderer::create(SDL_Window* window) {
    if (!window) return nullptr;
    // Defaults only: the environment may still pick another driver.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_DEFAULT);
    // SDL turns its own batching off when a driver is named; we want it.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_DEFAULT);
    SDL_Renderer* sdl =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl) {
        logTag("render", "cannot create the renderer: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->_impl->window = window;
    r->_impl->sdl = sdl;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) == 0 && info.name) r->_impl->driver = info.name;
    if (r->_impl->driver.rfind("opengl", 0) == 0) {
        r->_impl->glColorMask = reinterpret_cast<ColorMaskFn>(SDL_GL_GetProcAddress("glColorMask"));
        r->_impl->glFramebufferTexture2D =
            reinterpret_cast<AttachFn>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
    }
    const char* video = SDL_GetCurrentVideoDriver();
    const bool unseen = (video && std::string(video) == "offscreen") ||
                        (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
    if (unseen && r->_impl->driver.rfind("opengl", 0) == 0)
        r->_impl->glFinish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    if (r->_impl->driver.rfind("opengl", 0) == 0) {
        constexpr unsigned kRendererName = 0x1F01;
        auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
        const auto* name = getString ? getString(kRendererName) : nullptr;
        const std::string gpu = name ? reinterpret_cast<const char*>(name) : "";
        if (gpu.find("llvmpipe") != std::string::npos || gpu.find("softpipe") != std::string::npos)
            r->_impl->finishOnSwitch =
                reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    }
    r->makeCurrent();
    return r;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logTag("render", "cannot start video: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        logTag("render", "cannot create a window: %s", SDL_GetError());
        return nullptr;
    }
    auto r = create(window);
    if (!r) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    r->_impl->ownsWindow = true;
    return r;
}

void Renderer::makeCurrent() {
    gCurrent = this;
}
SDL_Renderer* Renderer::sdlRenderer() const {
    return _impl->sdl;
}
SDL_Window* Renderer::window() const {
    return _impl->window;
}
const char* Renderer::driverName() const {
    return _impl->driver.c_str();
}
void Renderer::setDesignSize(Size size) {
    _impl->design = size;
}
Size Renderer::designSize() const {
    return _impl->design;
}

Size Renderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_impl->sdl, &w, &h);
    return Size(float(w), float(h));
}

void Renderer::beginFrame(Color4B color) {
    // Reset before the clear, because clear() first draws anything still queued and those calls
    // then count towards the new frame.
    _impl->stats = Stats{};
    clear(color);
}

void Renderer::endFrame(bool present) {
    auto& impl = *_impl;
    while (impl.levels.size() > 1) {
        logTag("render", "render target still pushed at the end of the frame");
        popTarget();
    }
    impl.flushLevel(impl.levels[0]);
    impl.lastStats = impl.stats;
    if (present) SDL_RenderPresent(impl.sdl);
    if (present && impl.glFinish) {
        const uint64_t t0 = SDL_GetPerformanceCounter();
        impl.glFinish();
        impl.lastStats.gpuWaitMs = double(SDL_GetPerformanceCounter() - t0) * 1000.0 /
                                   double(SDL_GetPerformanceFrequency());
    }
}

void Renderer::flush() {
    _impl->flushLevel(_impl->levels.back());
}

void Renderer::clear(Color4B color) {
    auto& impl = *_impl;
    auto& level = impl.levels.back();
    impl.flushLevel(level);
    if (!impl.bindOutput(level)) return;
    // A flush that drew something has already gone back to the full mask. Another value is found
    // here mainly when a command clears in the middle of a draw, and it is put back for the
    // batches that follow. SDL_RenderClear obeys the OpenGL mask, so it has to be opened first.
    uint8_t keep = impl.appliedMask;
    impl.applyMask(kMaskAll);
    SDL_SetRenderDrawColor(impl.sdl, color.r, color.g, color.b, color.a);
    SDL_RenderClear(impl.sdl);
    impl.applyMask(keep);
}

void Renderer::addTriangles(float globalZ, Texture* texture, BlendFunc blend,
                            const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
    if (!vertices || vertexCount <= 0 || !indices || indexCount < 3) return;
    if (texture && texture->isEmpty()) return;
    auto& impl = *_impl;
    auto& level = impl.levels.back();
    Impl::Item it{};
    it.z = globalZ;
    it.kind = Impl::Geometry;
    it.mask = impl.mask;
    it.texture = texture;
    it.blend = impl.blendMode(blend);
    it.v0 = int(level.vertices.size());
    it.vn = vertexCount;
    it.i0 = int(level.indices.size());
    it.in = indexCount - indexCount % 3;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    it.x0 = it.y0 = kInf;
    it.x1 = it.y1 = -kInf;
    bool unplaced = false;
    for (int v = 0; v < vertexCount; ++v) {
        const Vec2 p = vertices[v].pos;
        unplaced = unplaced || std::isnan(p.x) || std::isnan(p.y);
        it.x0 = std::min(it.x0, p.x);
        it.y0 = std::min(it.y0, p.y);
        it.x1 = std::max(it.x1, p.x);
        it.y1 = std::max(it.y1, p.y);
    }
    if (unplaced) {  // a box that overlaps everything: it never changes places
        it.x0 = it.y0 = -kInf;
        it.x1 = it.y1 = kInf;
    }
    level.vertices.insert(level.vertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < it.in; ++i) {
        int v = indices[i];
        level.indices.push_back(v >= 0 && v < vertexCount ? v : 0);
    }
    if (texture) texture->retain();
    level.items.push_back(it);
}

// Splits the quad along the diagonal from corner 0 to corner 2.
void Renderer::addQuad(float globalZ, Texture* texture, BlendFunc blend, const Vertex corners[4]) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    addTriangles(globalZ, texture, blend, corners, 4, kQuad, 6);
}

// Commands are sorted by z together with the geometry and split the batches around them. An empty
// function is refused because calling it during the draw would throw.
void Renderer::addCommand(float globalZ, std::function<void()> command) {
    if (!command) return;
    auto& impl = *_impl;
    auto& level = impl.levels.back();
    Impl::Item it{};
    it.z = globalZ;
    it.kind = Impl::Command;
    it.mask = impl.mask;
    it.command = int(level.commands.size());
    level.commands.push_back(std::move(command));
    level.items.push_back(it);
}

void Renderer::setReorderBatches(bool on) {
    _impl->joinBatches = on;
}
bool Renderer::reorderBatches() const {
    return _impl->joinBatches;
}

void Renderer::setColorMask(bool r, bool g, bool b, bool a) {
    _impl->mask = uint8_t((r ? 1 : 0) | (g ? 2 : 0) | (b ? 4 : 0) | (a ? 8 : 0));
}

void Renderer::releaseTarget(SDL_Texture* target) {
    if (!target || !_impl->glFramebufferTexture2D) return;
    constexpr unsigned kFramebuffer = 0x8D40, kColour0 = 0x8CE0, kTexture2D = 0x0DE1;
    SDL_Texture* previous = SDL_GetRenderTarget(_impl->sdl);
    _impl->setOutput(target);  // binds the framebuffer it is attached to
    _impl->glFramebufferTexture2D(kFramebuffer, kColour0, kTexture2D, 0, 0);
    _impl->setOutput(previous == target ? nullptr : previous);
}

void Renderer::setOutput(SDL_Texture* target) {
    _impl->setOutput(target);
}

// Only opens a new level; work queued for the outer output stays waiting. As popTarget draws the
// target's work at once, outer geometry that is still queued and samples this texture finds it
// filled. The reference taken here keeps the texture alive until the pop.
void Renderer::pushTarget(Texture* target) {
    if (!target || !target->isTarget()) {
        logTag("render", "pushTarget needs a render target texture");
        return;
    }
    target->retain();
    _impl->levels.emplace_back();
    _impl->levels.back().target = target;
}

void Renderer::popTarget() {
    auto& impl = *_impl;
    if (impl.levels.size() <= 1) return;
    impl.flushLevel(impl.levels.back());
    // Read before pop_back destroys the level, and released only after the flush has finished
    // drawing into it.
    Texture* target = impl.levels.back().target;
    impl.levels.pop_back();
    if (target) target->release();
    // Binds the outer output again, so that direct SDL calls made after the pop do not go to the
    // old target.
    impl.bindOutput(impl.levels.back());
}

int Renderer::targetDepth() const {
    return int(_impl->levels.size()) - 1;
}

SDL_Surface* Renderer::readPixels(Texture* target) {
    auto& impl = *_impl;
    // Null matches the window level, whose target is null. A texture on the stack has its queued
    // work drawn first; one that is not pushed has nothing queued and is bound through a temporary
    // level.
    Impl::Level* level = nullptr;
    for (auto& l : impl.levels)
        if (l.target == target) level = &l;
    if (level) impl.flushLevel(*level);
    Impl::Level temp;
    temp.target = target;
    if (!impl.bindOutput(level ? *level : temp)) return nullptr;
    int w = 0, h = 0;
    if (target) {
        w = target->pixelWidth();
        h = target->pixelHeight();
    } else {
        SDL_GetRendererOutputSize(impl.sdl, &w, &h);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out && SDL_RenderReadPixels(impl.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels,
                                    out->pitch) != 0) {
        logTag("render", "cannot read pixels back: %s", SDL_GetError());
        SDL_FreeSurface(out);
        out = nullptr;
    }
    // Goes back to the output being built, whichever one was read. This happens after a failed
    // read too.
    impl.bindOutput(impl.levels.back());
    return out;
}

Renderer::Stats Renderer::lastFrameStats() const {
    return _impl->lastStats;
}

}  // namespace ww
