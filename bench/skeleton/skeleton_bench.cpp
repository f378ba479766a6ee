// A kitten-sized skeleton (60 bones, 40 slots: 30 pictures and 10 weighted
// meshes, every bone keyed with curves) posed and drawn per frame, alone and
// seven at once (the busiest screen shows seven kittens); and reading the
// game's own kitten (Cat.json, 210 KB) from its text, as a screen's first
// build does.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/image_io.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/skeleton_animation.h"

using namespace ww;
using nlohmann::json;

namespace {

// Slot numbers decide the mix: slots 0 to 29 get pictures and the last kMeshes, 30 to 39, get
// meshes. With fewer slots than bones, each slot sits on a bone of its own.
constexpr int kBones = 60, kSlots = 40, kMeshes = 10;

std::string benchSkeletonJson() {
    json bones = json::array({{{"name", "b0"}}});
    // Parents follow the binary heap rule, so b1 and b2 hang from b0 and b59 from b29, five levels
    // below the root. A parent is thus listed before its children. Rotations spread over -45 to 44
    // degrees; bone 3 gets 111 % 90 - 45 = -24.
    for (int i = 1; i < kBones; ++i)
        bones.push_back({{"name", "b" + std::to_string(i)},
                         {"parent", "b" + std::to_string((i - 1) / 2)},
                         {"x", 12},
                         {"y", 4},
                         {"rotation", (i * 37) % 90 - 45},
                         {"length", 20}});
    json slots = json::array(), skin = json::object();
    for (int s = 0; s < kSlots; ++s) {
        std::string name = "s" + std::to_string(s);
        slots.push_back(
            {{"name", name}, {"bone", "b" + std::to_string(s % kBones)}, {"attachment", "a"}});
        if (s < kSlots - kMeshes) {
            skin[name] = {
                {"a", {{"path", "r"}, {"width", 40}, {"height", 30}, {"rotation", s * 9}}}};
        } else {
            // A 4 x 4 grid, each vertex weighted over three bones.
            json uvs = json::array(), verts = json::array(), tris = json::array();
            // Vertices go in row by row, so vertex (x, y) has index y * 4 + x, which the triangles
            // below rely on. Dividing by 3.0 rather than 3 keeps the fractions: u runs 0, 1/3,
            // 2/3, 1.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    uvs.push_back(x / 3.0);
                    uvs.push_back(y / 3.0);
                    // A weighted vertex is a bone count followed by bone index, x, y and weight
                    // for each bone. That makes 13 numbers per vertex, 208 for the grid against 32
                    // uvs.
                    verts.push_back(3);
                    for (int k = 0; k < 3; ++k) {
                        // The index is a position in the bones array, so it depends on the order
                        // built above. Slot 30 uses bones 30, 37 and 44.
                        verts.push_back((s + k * 7) % kBones);
                        verts.push_back(x * 10);
                        verts.push_back(y * 10);
                        // The three weights must add up to 1, or the vertex would be scaled
                        // towards or away from the origin.
                        verts.push_back(1 / 3.0);
                    }
                }
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) {
                    int i = y * 4 + x;
                    // Two triangles per cell share the diagonal from i to i + 5. Cell 0 gives 0,
                    // 1, 5 and 0, 5, 4; nine cells make 18 triangles per mesh.
                    for (int v : {i, i + 1, i + 5, i, i + 5, i + 4}) tris.push_back(v);
                }
            skin[name] = {{"a",
                           {{"type", "mesh"},
                            {"path", "r"},
                            {"uvs", uvs},
                            {"vertices", verts},
                            {"triangles", tris}}}};
        }
    }
    json boneTimelines = json::object();
    for (int i = 0; i < kBones; ++i) {
        json rotate = json::array(), translate = json::array();
        // Five keys from 0 to 2 s swing the angle -10, 10, -10, 10, -10 and x 0, 3, 0, 3, 0. First
        // and last keys match, so the loop closes without a jump.
        for (int k = 0; k <= 4; ++k) {
            rotate.push_back(
                {{"time", k * 0.5}, {"angle", (k % 2) * 20 - 10}, {"curve", {0.25, 0, 0.75, 1}}});
            translate.push_back({{"time", k * 0.5}, {"x", k % 2 * 3}, {"y", 0}});
        }
        boneTimelines["b" + std::to_string(i)] = {{"rotate", rotate}, {"translate", translate}};
    }
    json root = {{"skeleton", {{"spine", "3.8.99"}}},
                 {"bones", bones},
                 {"slots", slots},
                 {"skins", {{"default", skin}}},
                 {"animations", {{"Idle", {{"bones", boneTimelines}}}}}};
    return root.dump();
}

struct Bench {
    std::shared_ptr<const skel::SkeletonData> data;
    std::unique_ptr<Renderer> renderer;
    Bench() {
        // Set before the renderer is created, since SDL picks its video driver when video starts.
        // The final 0 leaves a driver already chosen in the environment alone.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // One region, r, covers the whole 64 x 64 page; every picture and mesh above names it as
        // its path.
        auto atlas = std::shared_ptr<const skel::Atlas>(
            skel::Atlas::parse("bench.png\nsize: 64,64\nr\nbounds: 0,0,64,64\n", "bench.atlas"));
        data = skel::SkeletonData::parse(benchSkeletonJson(), atlas, 1, "bench.json");
        renderer = Renderer::createOffscreen(768, 1024);
        if (renderer) renderer->setDesignSize(Size(768, 1024));
        // The atlas page: a plain white PNG under the page's name.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0xffffffff);
        // The process id keeps two runs at the same time from sharing a file.
        const std::string file = (std::filesystem::temp_directory_path() /
                                  ("ww-bench-page-" + std::to_string(::getpid()) + ".png"))
                                     .string();
        const bool saved = savePng(s, file, true);
        SDL_FreeSurface(s);
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        std::filesystem::remove(file);
        // The key must equal the page name in the atlas text, bench.png. A failure here only
        // prints a message.
        Texture* page = saved ? TextureCache::shared().addImageFromMemory("bench.png", bytes.data(),
                                                                          bytes.size())
                              : nullptr;
        if (!page || page->isEmpty()) std::fprintf(stderr, "the atlas page did not load\n");
    }
};

// Built on the first call and shared by later ones. The benchmarks reach it before their timed
// loops, so this setup is not measured.
Bench& bench() {
    static Bench b;
    return b;
}

std::vector<RefPtr<SkeletonAnimation>> kittens(int n) {
    std::vector<RefPtr<SkeletonAnimation>> out;
    for (int i = 0; i < n; ++i) {
        RefPtr<SkeletonAnimation> k(SkeletonAnimation::createWithData(bench().data, "bench.json"));
        k->setAnimation(1, "Idle", true);
        // The track entry exists only once setAnimation has run. Starts are 0.1 s apart, the
        // seventh at 0.6 s, so the kittens are not all in the same pose.
        k->getCurrent(1)->setTrackTime(0.1f * float(i));
        k->setPosition(Vec2(100.0f + 80.0f * float(i), 300));
        k->setScale(0.7f);
        out.push_back(k);
    }
    return out;
}

// Posing only: tracks, timelines, world transforms, the figure's box.
void BM_PoseSkeletons(benchmark::State& state) {
    auto ks = kittens(int(state.range(0)));
    // One iteration steps all the kittens, so the time for Arg(7) is for seven together, not for
    // each.
    for (auto _ : state)
        for (auto& k : ks) k->update(1.0f / 60);
    state.counters["bones"] = double(ks[0]->getSkeleton()->bones().size());
    state.counters["slots"] = double(ks[0]->getSlots().size());
}
BENCHMARK(BM_PoseSkeletons)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

// A whole frame: pose, queue the triangles, draw them on the GPU.
void BM_PoseAndDrawSkeletons(benchmark::State& state) {
    Renderer* r = bench().renderer.get();
    if (!r) {
        state.SkipWithError("no renderer");
        return;
    }
    auto ks = kittens(int(state.range(0)));
    int triangles = 0, calls = 0;
    for (auto _ : state) {
        r->beginFrame({0, 0, 0, 255});
        for (auto& k : ks) {
            k->update(1.0f / 60);
            k->visit(*r, AffineTransform::identity());
        }
        r->endFrame(true);  // presented, as a real frame: nothing piles up in SDL or the driver
        // Overwritten every iteration, so the counters report the last frame, not a sum.
        triangles = r->lastFrameStats().triangles;
        calls = r->lastFrameStats().drawCalls;
    }
    state.counters["triangles"] = triangles;
    state.counters["drawCalls"] = calls;
    // A frame that drew nothing is no figure (a picture that failed to load, say).
    if (triangles == 0) state.SkipWithError("nothing was drawn");
}
BENCHMARK(BM_PoseAndDrawSkeletons)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

// Reading the game's kitten: the JSON and everything made from it, its atlas
// read already (as the skeleton cache has it). The files are read once,
// before timing.
void BM_ReadKittenSkeleton(benchmark::State& state) {
    auto text = [](const char* name) {
        std::ifstream in(std::string(WW_RESOURCES_DIR) + "/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // From here on this string hides the json type inside the function.
    const std::string json = text("Cat.json");
    auto atlas =
        std::shared_ptr<const skel::Atlas>(skel::Atlas::parse(text("Cat.atlas"), "Cat.atlas"));
    // A file that cannot be opened reads as an empty string, which is caught here.
    if (json.empty() || !atlas) {
        state.SkipWithError("no Cat.json or Cat.atlas");
        return;
    }
    size_t animations = 0;
    for (auto _ : state) {
        // The previous result is released at the end of each iteration, so freeing it counts in
        // the time too.
        auto data = skel::SkeletonData::parse(json, atlas, 1, "Cat.json");
        if (!data) {
            state.SkipWithError("Cat.json did not load");
            return;
        }
        animations = data->animations().size();
    }
    state.counters["animations"] = double(animations);
    state.counters["kB"] = double(json.size()) / 1000;
}
BENCHMARK(BM_ReadKittenSkeleton)->Unit(benchmark::kMillisecond);

}  // namespace
