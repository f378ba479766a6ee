/*
 * Simulates the particles of one emitter in a flat vector. update() creates the particles that are
 * due, then ages and moves all of them and drops the dead; buildQuads() turns the survivors into
 * coloured squares without changing them. A particle's random values are drawn once, in
 * addParticle(), and stored as a start value plus a change per second, so later steps are plain
 * additions. Limit, rate, duration and position type are copied from the shared config and can be
 * changed per emitter.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

namespace ww {

namespace {
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

// config must not be null. Without a generator of its own the emitter draws from the shared one.
// The config's sourcePosition is not applied here; _sourcePosition keeps its default until it is
// set.
ParticleEmitter::ParticleEmitter(std::shared_ptr<const ParticleConfig> config, Random* random)
    : _config(std::move(config)), _random(random ? random : &Random::shared()) {
    _duration = _config->duration;
    _emissionRate = _config->emissionRate;
    _total = _config->maxParticles;
    _positionType = _config->positionType;
    _particles.reserve(size_t(_total));
}

void ParticleEmitter::setTotalParticles(int n) {
    _total = std::max(0, n);
    // Lowering the limit removes the surplus from the back at once, so the free room computed in
    // update() never goes negative.
    if (int(_particles.size()) > _total) _particles.resize(size_t(_total));
}

void ParticleEmitter::stop() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleEmitter::reset() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleEmitter::addParticle(Vec2 emitterPosition) {
    const ParticleConfig& c = *_config;
    // Each call advances the generator. Adding, removing or reordering draws below changes what a
    // seeded run produces from there on.
    auto r = [this] { return _random->nextMinus1To1(); };
    Particle p;
    p.pos = {_sourcePosition.x + c.sourcePositionVariance.x * r(),
             _sourcePosition.y + c.sourcePositionVariance.y * r()};
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * r());
    // The lower bound keeps the per-second rates below finite when the lifetime is zero.
    const float life = std::max(p.timeToLive, 1e-6f);
    Color4F start{clamp01(c.startColor.r + c.startColorVariance.r * r()),
                  clamp01(c.startColor.g + c.startColorVariance.g * r()),
                  clamp01(c.startColor.b + c.startColorVariance.b * r()),
                  clamp01(c.startColor.a + c.startColorVariance.a * r())};
    Color4F end{clamp01(c.finishColor.r + c.finishColorVariance.r * r()),
                clamp01(c.finishColor.g + c.finishColorVariance.g * r()),
                clamp01(c.finishColor.b + c.finishColorVariance.b * r()),
                clamp01(c.finishColor.a + c.finishColorVariance.a * r())};
    p.color = start;
    // Change per second: alpha going from 1 to 0 over a life of 2 seconds gives -0.5.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * r());
    if (c.finishSize == -1) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * r());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = c.rotationStart + c.rotationStartVariance * r();
    float endRotation = c.rotationEnd + c.rotationEndVariance * r();
    p.deltaRotation = (endRotation - p.rotation) / life;
    // Grouped particles follow the emitter, so they need no birth place, and buildQuads() does not
    // read it for them.
    p.startPos = _positionType == ParticlePositionType::Grouped ? Vec2() : emitterPosition;
    float a = degToRad(c.angle + c.angleVariance * r());
    if (c.mode == EmitterMode::Gravity) {
        float speed = c.speed + c.speedVariance * r();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * r();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * r();
        // Negated because buildQuads() turns positive rotation clockwise, while atan2 counts
        // counterclockwise: a particle flying straight up gets -90.
        if (c.rotationIsDir) p.rotation = -radToDeg(std::atan2(p.dir.y, p.dir.x));
    } else {
        float startRadius = c.maxRadius + c.maxRadiusVariance * r();
        float endRadius = c.minRadius + c.minRadiusVariance * r();
        p.radius = startRadius;
        p.deltaRadius = c.minRadius == -1 ? 0 : (endRadius - startRadius) / life;
        p.angle = a;
        // Holds radians per second despite its name, since update() adds it straight to the angle.
        p.degreesPerSecond = degToRad(c.rotatePerSecond + c.rotatePerSecondVariance * r());
    }
    _particles.push_back(p);
}

void ParticleEmitter::update(float dt, Vec2 emitterPosition) {
    if (dt < 0) dt = 0;
    const ParticleConfig& c = *_config;
    if (_active && _emissionRate > 0) {
        double rate = 1.0 / double(_emissionRate);
        // Time builds up only while there is room; otherwise a full emitter would release a burst
        // as soon as particles died.
        if (int(_particles.size()) < _total) _emitCounter += dt;
        double room = double(_total - int(_particles.size()));
        // At 10 per second one particle is due every 0.1 s, so 0.25 s gives 2 and leaves 0.05 s
        // for the next update. The 1e-9 stops rounding from losing a particle that is just due.
        int count = int(std::min(room, std::floor(_emitCounter / rate + 1e-9)));
        for (int i = 0; i < count; ++i) addParticle(emitterPosition);
        _emitCounter -= rate * count;
        // That small allowance can take the counter slightly below zero.
        if (_emitCounter < 0) _emitCounter = 0;
        _elapsed += dt;
        // Checked after emission, so the update that passes the duration still adds its particles.
        if (_duration != -1 && _duration < _elapsed) stop();
    } else if (_active) {
        _elapsed += dt;
        if (_duration != -1 && _duration < _elapsed) stop();
    }
    // Survivors are copied down over the dead ones, which keeps their order and needs no second
    // vector. Particles born in this update are advanced by dt too.
    size_t live = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (c.mode == EmitterMode::Gravity) {
            Vec2 radial;
            // A particle exactly at the origin has no direction, and dividing by its zero length
            // must be avoided.
            if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos / p.pos.length();
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            p.dir += accel * dt;
            Vec2 step = p.dir * dt;
            p.pos += Vec2(step.x, step.y * c.yCoordFlipped);
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius, replacing the one set at birth. The
            // minus signs put angle 0 to the left of the origin.
            p.pos = {-std::cos(p.angle) * p.radius,
                     -std::sin(p.angle) * p.radius * c.yCoordFlipped};
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        _particles[live++] = p;
    }
    _particles.resize(live);
}

void ParticleEmitter::buildQuads(Vec2 emitterPosition, std::vector<ParticleQuad>& out) const {
    out.clear();
    out.reserve(_particles.size());
    for (const Particle& p : _particles) {
        Vec2 at = p.pos;
        if (_positionType != ParticlePositionType::Grouped)
            at = p.pos - (emitterPosition - p.startPos);
        float h = p.size * 0.5f;
        ParticleQuad q;
        if (p.rotation != 0) {
            // Positive spin turns clockwise on screen.
            float r = -degToRad(p.rotation), cr = std::cos(r), sr = std::sin(r);
            const Vec2 local[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
            for (int k = 0; k < 4; ++k)
                q.corners[k] = {local[k].x * cr - local[k].y * sr + at.x,
                                local[k].x * sr + local[k].y * cr + at.y};
        } else {
            q.corners[0] = {at.x - h, at.y - h};
            q.corners[1] = {at.x + h, at.y - h};
            q.corners[2] = {at.x + h, at.y + h};
            q.corners[3] = {at.x - h, at.y + h};
        }
        // Adding the deltas step by step can carry a channel slightly outside 0 to 1.
        q.color = {clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), clamp01(p.color.a)};
        out.push_back(q);
    }
}

}  // namespace ww
