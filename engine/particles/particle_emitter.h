#pragma once
// The particle simulation of one emitter, apart from the scene graph:
// emission at a rate up to the particle limit, gravity and radius modes,
// colour / size / spin over each particle's life, a finite or endless
// duration, stop and reset. Random draws come from the engine's generator,
// so a seeded run repeats exactly.
#include <memory>
#include <vector>

#include "engine/base/random.h"
#include "engine/particles/particle_config.h"

namespace ww {

struct Particle {
    Vec2 pos;       // relative to the emitter's origin when it was born
    Vec2 startPos;  // emitter position at birth (world for Free, parent space for Relative)
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

// Four corners (bottom-left, bottom-right, top-right, top-left) in the
// emitter's own space and the colour of one particle.
struct ParticleQuad {
    Vec2 corners[4];
    Color4F color;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(std::shared_ptr<const ParticleConfig> config,
                             Random* random = nullptr);

    const ParticleConfig& config() const { return *_config; }
    // Advances by dt seconds. `emitterPosition` is where the emitter is now in
    // the space its position type keeps particles in (ignored when Grouped).
    void update(float dt, Vec2 emitterPosition = {});

    // No new particles; living ones finish their lives.
    void stop();
    // Starts emitting again from the beginning, with no particles alive.
    void reset();
    bool isActive() const { return _active; }
    // Stopped (by itself or by stop) and no particle left.
    bool isFinished() const { return !_active && _particles.empty(); }

    float duration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }
    float emissionRate() const { return _emissionRate; }
    void setEmissionRate(float r) { _emissionRate = r; }
    int totalParticles() const { return _total; }
    void setTotalParticles(int n);
    ParticlePositionType positionType() const { return _positionType; }
    void setPositionType(ParticlePositionType t) { _positionType = t; }
    Vec2 sourcePosition() const { return _sourcePosition; }
    void setSourcePosition(Vec2 p) { _sourcePosition = p; }

    int particleCount() const { return int(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    float elapsed() const { return _elapsed; }

    // Quads of the living particles, for an emitter now at `emitterPosition`.
    void buildQuads(Vec2 emitterPosition, std::vector<ParticleQuad>& out) const;

private:
    void addParticle(Vec2 emitterPosition);

    std::shared_ptr<const ParticleConfig> _config;
    Random* _random;
    std::vector<Particle> _particles;
    bool _active = true;
    double _emitCounter = 0;
    float _elapsed = 0;
    float _duration;
    float _emissionRate;
    int _total;
    ParticlePositionType _positionType;
    Vec2 _sourcePosition;
};

}  // namespace ww
