// Particle descriptions: parse, then run the emitter for a few frames and
// build its quads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/particles/particle_emitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (ww::setLogToStderr(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<const ww::ParticleConfig> config =
        ww::ParticleConfig::parse(text, "fuzz.plist");
    if (!config) return 0;
    ww::Random random;
    // A fixed seed makes the same input give the same run, so a failure can be replayed.
    random.seed(1);
    ww::ParticleEmitter emitter(config, &random);
    std::vector<ww::ParticleQuad> quads;
    for (int i = 0; i < 8; ++i) {
        // The fourth step lasts two seconds among steps of 1/60, and the position moves one unit
        // each time, so long gaps and motion are both covered.
        emitter.update(i == 3 ? 2.0f : 1.0f / 60, ww::Vec2(float(i), 0));
        emitter.buildQuads(ww::Vec2(float(i), 0), quads);
    }
    emitter.stop();
    // Updates follow both stop() and reset(), to run the emitter in each of those states.
    emitter.update(0.5f);
    emitter.reset();
    emitter.update(0.5f);
    return 0;
}
