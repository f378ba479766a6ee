// The particle simulation: emission over time, duration, stop and reset,
// gravity and radius motion worked out by hand, position types, life
// changes and seeded repeatability.
#include "engine/particles/particle_emitter.h"

#include <gtest/gtest.h>

#include "plist_text.h"

using namespace ww;

namespace {

// Sixty updates make one second, so frame counts below turn into seconds by dividing by 60.
constexpr float kFrame = 1.0f / 60;

// Goes through the real parser, so the tests set values by their plist keys. The result is shared
// and const, which lets two emitters run from one config; a refused description would give null
// here.
std::shared_ptr<const ParticleConfig> config(const plist::Entries& e) {
    return std::shared_ptr<const ParticleConfig>(
        ParticleConfig::parse(plist::make(e), "test.plist"));
}

// Steps the emitter with a fixed frame time, holding it at one place, the origin unless told
// otherwise.
void run(ParticleEmitter& e, int frames, Vec2 at = {}) {
    for (int i = 0; i < frames; ++i) e.update(kFrame, at);
}

TEST(ParticleEmitter, EmitsAtItsRateUpToItsLimit) {
    Random rng;
    rng.seed(7);
    ParticleEmitter e(config(plist::single({{"maxParticles", plist::integer(25)},
                                            {"emissionRate", plist::real(10)}})),
                      &rng);
    run(e, 60);
    // Ten a second for one second; the margin of one allows for float rounding in whether a birth
    // falls just inside the last frame.
    EXPECT_NEAR(e.particleCount(), 10, 1);
    run(e, 60);
    EXPECT_NEAR(e.particleCount(), 20, 1);
    // By now 240 frames, or 4 seconds, have passed: 40 births at this rate if nothing held them
    // back, well over the limit of 25.
    run(e, 120);
    EXPECT_EQ(e.particleCount(), 25);  // the limit holds
}

TEST(ParticleEmitter, AFiniteDurationEndsEmissionAndTheLastParticlesDie) {
    Random rng;
    ParticleEmitter e(config(plist::single({{"maxParticles", plist::integer(100)},
                                            {"emissionRate", plist::real(20)},
                                            {"duration", plist::real(0.5)},
                                            {"particleLifespan", plist::real(1)}})),
                      &rng);
    // The duration of 0.5 s is 30 frames. Checking at 29 and again at 31 keeps rounding at the
    // exact frame from deciding the result.
    run(e, 29);
    EXPECT_TRUE(e.isActive());
    run(e, 2);
    EXPECT_FALSE(e.isActive());
    int born = e.particleCount();
    EXPECT_NEAR(born, 10, 1);
    // Frame 61 in all. A birth is due every 3 frames at 20 a second and each particle lives 60
    // frames, so even the oldest is still alive.
    run(e, 30);
    EXPECT_EQ(e.particleCount(), born);  // nothing new, nothing dead yet
    EXPECT_FALSE(e.isFinished());
    // Frame 93 in all. The last birth came by frame 31 at the latest and its life is 60 frames, so
    // nothing can be left.
    run(e, 32);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_TRUE(e.isFinished());
}

TEST(ParticleEmitter, StopLetsParticlesFinishAndResetStartsAgain) {
    Random rng;
    ParticleEmitter e(config(plist::single({{"maxParticles", plist::integer(50)},
                                            {"emissionRate", plist::real(30)},
                                            {"particleLifespan", plist::real(0.5)}})),
                      &rng);
    run(e, 30);
    ASSERT_GT(e.particleCount(), 10);
    e.stop();
    EXPECT_FALSE(e.isActive());
    int alive = e.particleCount();
    run(e, 1);
    // At most as many, not exactly as many: the oldest particles may reach the end of their half
    // second in this very frame.
    EXPECT_LE(e.particleCount(), alive);
    // With the frame before, 32 frames since the stop, against a life of 30, so even the youngest
    // particle has died.
    run(e, 31);
    EXPECT_TRUE(e.isFinished());
    e.reset();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.particleCount(), 0);
    // The same 30 frames at 30 a second give about 15 again, so the reset has restarted emission
    // from nothing.
    run(e, 30);
    EXPECT_NEAR(e.particleCount(), 15, 1);
    // An endless emitter that was stopped at once shows nothing until reset.
    ParticleEmitter parked(config(plist::single()), &rng);
    // Stopped before its first update, so no particle had a chance to be born.
    parked.stop();
    run(parked, 60);
    EXPECT_EQ(parked.particleCount(), 0);
}

TEST(ParticleEmitter, GravityModeMovesByVelocityAndGravity) {
    Random rng;
    ParticleEmitter e(
        config(plist::single({{"speed", plist::real(100)}, {"gravityy", plist::real(-10)}})), &rng);
    run(e, 60);
    ASSERT_EQ(e.particleCount(), 1);
    const Particle& p = e.particles()[0];
    // Born in the first frame and moved in all 60: x = 100 * 1 s; the
    // velocity gains -10/60 each frame before moving: y = -10/3600 * (1 + ... + 60).
    EXPECT_NEAR(p.pos.x, 100, 1e-3);
    // The sum 1 + ... + 60 is 1830, giving about -5.083. Moving before adding gravity would give
    // -4.917 and the smooth formula -5, so the tolerance holds the simulation to this order of
    // steps.
    EXPECT_NEAR(p.pos.y, -10.0f / 3600 * 1830, 1e-3);
}

TEST(ParticleEmitter, RadiusModeSpiralsFromMaxToMinRadius) {
    // The radius shrinks by 50 a second. After 90 frames, 1.5 s, it is 25 and the angle 135
    // degrees: x = -cos 135 * 25 = 17.68 and y = -sin 135 * 25 = -17.68. A flip of -1 turns the
    // sign of y alone.
    struct Case {
        int flip;
        int frames;
        Vec2 want;
    } cases[] = {
        // 90 degrees a second from angle 0, radius 100 -> 0 over the 2 s life.
        {1, 60, {0, -50}},               // a quarter turn, half the radius: (-cos 90, -sin 90) * 50
        {1, 90, {17.6777f, -17.6777f}},  // 135 degrees round, a quarter of the radius left
        {-1, 60, {0, 50}},               // y flipped
    };
    for (const Case& c : cases) {
        Random rng;
        ParticleEmitter e(config(plist::single({{"emitterType", plist::integer(1)},
                                                {"maxRadius", plist::real(100)},
                                                {"minRadius", plist::real(0)},
                                                {"rotatePerSecond", plist::real(90)},
                                                {"particleLifespan", plist::real(2)},
                                                {"yCoordFlipped", plist::integer(c.flip)}})),
                          &rng);
        run(e, c.frames);
        ASSERT_EQ(e.particleCount(), 1);
        EXPECT_NEAR(e.particles()[0].pos.x, c.want.x, 1e-2) << c.frames;
        EXPECT_NEAR(e.particles()[0].pos.y, c.want.y, 1e-2) << c.frames;
    }
}

TEST(ParticleEmitter, FreeParticlesStayBehindAndGroupedOnesMoveAlong) {
    // Quads are placed relative to the emitter. Born at x 10 and drawn with the emitter at 60, a
    // particle left behind sits at 10 - 60 = -50; types 0 and 1 both do this, while type 2 is
    // carried along and stays at 0.
    for (auto [type, shift] : {std::pair{0, -50.f}, std::pair{1, -50.f}, std::pair{2, 0.f}}) {
        Random rng;
        ParticleEmitter e(config(plist::single({{"positionType", plist::integer(type)}})), &rng);
        run(e, 1, {10, 0});
        std::vector<ParticleQuad> quads;
        e.buildQuads({60, 0}, quads);  // the emitter moved 50 to the right
        ASSERT_EQ(quads.size(), 1u);
        // Corners 0 and 2 lie opposite each other, so their midpoint is the quad's centre.
        float cx = (quads[0].corners[0].x + quads[0].corners[2].x) / 2;
        EXPECT_NEAR(cx, shift, 1e-4) << type;
        EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 10, 1e-4);  // size 10
    }
}

TEST(ParticleEmitter, ColourSizeAndSpinChangeOverLife) {
    Random rng;
    ParticleEmitter e(config(plist::single({{"particleLifespan", plist::real(1)},
                                            {"startColorRed", plist::real(1)},
                                            {"finishColorRed", plist::real(0)},
                                            {"startColorAlpha", plist::real(1)},
                                            {"finishColorAlpha", plist::real(0.5)},
                                            {"startParticleSize", plist::real(20)},
                                            {"finishParticleSize", plist::real(10)},
                                            {"rotationStart", plist::real(0)},
                                            {"rotationEnd", plist::real(90)}})),
                      &rng);
    // Thirty frames are half of the one-second life, so each value should be midway between its
    // start and finish: size 20 to 10 gives 15, alpha 1 to 0.5 gives 0.75.
    run(e, 30);
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.75f, 1e-3);
    EXPECT_NEAR(p.size, 15, 1e-2);
    EXPECT_NEAR(p.rotation, 45, 1e-2);
    std::vector<ParticleQuad> quads;
    e.buildQuads({}, quads);
    // Turned 45 degrees clockwise: the bottom-left corner points straight left.
    EXPECT_NEAR(quads[0].corners[0].x, -15 / std::sqrt(2.f), 1e-3);
    EXPECT_NEAR(quads[0].corners[0].y, 0, 1e-3);
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameParticles) {
    auto c = config(plist::single({{"maxParticles", plist::integer(30)},
                                   {"emissionRate", plist::real(30)},
                                   {"speed", plist::real(50)},
                                   {"speedVariance", plist::real(40)},
                                   {"angleVariance", plist::real(180)},
                                   {"particleLifespanVariance", plist::real(0.5)}}));
    // One source for each emitter: sharing a single one would interleave their draws and give them
    // different particles.
    Random a, b;
    a.seed(42);
    b.seed(42);
    ParticleEmitter e1(c, &a), e2(c, &b);
    run(e1, 45);
    run(e2, 45);
    // Must hold before the loop, which indexes both lists by the first one's count. Positions are
    // then compared exactly, since equal draws go through equal arithmetic.
    ASSERT_EQ(e1.particleCount(), e2.particleCount());
    for (int i = 0; i < e1.particleCount(); ++i)
        EXPECT_EQ(e1.particles()[size_t(i)].pos, e2.particles()[size_t(i)].pos);
    // Shows that the variances really spread the particles; if all were alike, the comparison
    // above would prove nothing about the seed.
    EXPECT_NE(e1.particles()[0].pos, e1.particles()[1].pos);
}

}  // namespace
