// Ten emitters of 200 particles each: update alone, and update with drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"

using namespace ww;

namespace {

// Parsed on the first call and then shared by all the emitters, so parsing stays out of the timed
// loops.
std::shared_ptr<const ParticleConfig> fullEmitter() {
    static std::shared_ptr<const ParticleConfig> c = ParticleConfig::parse(
        "<plist><dict>"
        "<key>maxParticles</key><integer>200</integer><key>particleLifespan</key><real>2</real>"
        "<key>particleLifespanVariance</key><real>0.5</real><key>angle</key><real>90</real>"
        "<key>angleVariance</key><real>60</real><key>speed</key><real>120</"
        "real><key>speedVariance</key><real>40</real>"
        "<key>gravityy</key><real>-80</real><key>radialAcceleration</key><real>5</real>"
        "<key>tangentialAcceleration</key><real>8</real><key>startParticleSize</key><real>24</real>"
        "<key>finishParticleSize</key><real>6</real><key>rotationEnd</key><real>180</real>"
        "<key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>0</real>"
        "</dict></plist>",
        "bench.plist");
    return c;
}

// Builds ten emitters and steps each until it holds 200 particles, so the timed loops start with
// full emitters instead of the build-up.
std::vector<RefPtr<ParticleSystem>> emitters() {
    std::vector<RefPtr<ParticleSystem>> out;
    for (int i = 0; i < 10; ++i) {
        RefPtr<ParticleSystem> p(ParticleSystem::createWithConfig(fullEmitter(), "bench.plist"));
        // x runs from 60 to 645 in steps of 65, within the 768 wide design.
        p->setPosition(Vec2(60.0f + 65.0f * float(i), 200));
        // The limit of 240 steps, 4 seconds of particle time, ends the loop even if the count is
        // never reached.
        for (int f = 0; f < 240 && p->getParticleCount() < 200; ++f) p->update(1.0f / 60);
        // With 200 particles living about 2 seconds, some 100 die each second; 1000 a second
        // replaces them at once.
        p->setEmissionRate(1000);  // stays full
        out.push_back(p);
    }
    return out;
}

void BM_UpdateTenEmitters(benchmark::State& state) {
    auto es = emitters();
    for (auto _ : state)
        for (auto& e : es) e->update(1.0f / 60);
    // Counted after the loop as a check on the load: ten full emitters give 2000.
    int n = 0;
    for (auto& e : es) n += e->getParticleCount();
    state.counters["particles"] = n;
}
BENCHMARK(BM_UpdateTenEmitters)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndDrawTenEmitters(benchmark::State& state) {
    // Set before the renderer is created, since SDL reads it when video starts; a value already
    // set is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Static because the library may call this function several times while it settles the
    // iteration count; later calls reuse the renderer.
    static std::unique_ptr<Renderer> r = Renderer::createOffscreen(768, 1024);
    if (!r) {
        state.SkipWithError("no renderer");
        return;
    }
    r->setDesignSize(Size(768, 1024));
    auto es = emitters();
    // Declared outside the loop so that the last frame's figures are still there for the counters.
    int calls = 0, triangles = 0;
    for (auto _ : state) {
        r->beginFrame({0, 0, 0, 255});
        for (auto& e : es) {
            // Updated before the visit, so each frame draws the particles just moved.
            e->update(1.0f / 60);
            e->visit(*r, AffineTransform::identity());
        }
        r->endFrame(true);  // presented, as a real frame: nothing piles up in SDL or the driver
        // Read after endFrame(), so the figures belong to the frame just finished.
        calls = r->lastFrameStats().drawCalls;
        triangles = r->lastFrameStats().triangles;
    }
    state.counters["drawCalls"] = calls;
    state.counters["triangles"] = triangles;
    // A frame that drew nothing is no figure (a picture that failed to load, say).
    if (triangles == 0) state.SkipWithError("nothing was drawn");
}
BENCHMARK(BM_UpdateAndDrawTenEmitters)->Unit(benchmark::kMicrosecond);

}  // namespace
