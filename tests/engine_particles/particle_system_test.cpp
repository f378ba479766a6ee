// The emitter node as the scenes use it: made from a file (or refused),
// stopped at once and reset later, removing itself when done, updating only
// while running, the dump, batched drawing, and a golden picture after a
// fixed number of frames with a fixed seed.
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/all.h"
#include "engine/storage/file_utils.h"
#include "engine_fixture.h"
#include "golden.h"
#include "node_picture.h"
#include "plist_text.h"

using namespace ww;

namespace {

// Runs real scene frames and then reads each emitter's particle count, activity or pixels. Every
// test starts with a running scene and the particle fixtures as resource root; emitters come from
// a fixture file or, through make(), from plist text built in memory. An emitter advances only
// once it is a child of the scene, so the usual order is make, addChild, frames, check. Expected
// counts are emission rate times elapsed time, taking a frame as 1/60 s. Tests that draw skip
// themselves when there is no renderer.
class EmitterNode : public ww::test::EngineTest {
protected:
    void SetUp() override {
        FileUtils::shared().setResourceRoot(WW_PARTICLE_FIXTURES);
        EngineTest::SetUp();
        scene = runScene();
    }
    static ParticleSystem* make(const plist::Entries& e, const char* name = "test.plist") {
        // The text goes through ParticleConfig::parse directly, so no file is opened; the same
        // name serves the parser and the emitter.
        return ParticleSystem::createWithConfig(
            std::shared_ptr<const ParticleConfig>(ParticleConfig::parse(plist::make(e), name)),
            name);
    }
    Scene* scene = nullptr;
};

TEST_F(EmitterNode, MadeFromAFileOrRefusedWithOneLogLine) {
    ParticleSystem* p = ParticleSystem::create("spiral.plist");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->dumpFile(), "spiral.plist");
    EXPECT_EQ(p->getTotalParticles(), 40);
    EXPECT_EQ(p->getBlendFunc(), (BlendFunc{blend::SRC_ALPHA, blend::ONE}));
    EXPECT_EQ(p->getPositionType(), ParticlePositionType::Grouped);
    for (const char* bad :
         {"missing.plist", "../spiral.plist", "fuzz/negative_blend_factor.plist"}) {
        // A fresh capture for each name keeps the count at one line per refusal. The checks are
        // EXPECT, not ASSERT, so a failure still reaches the line that turns stderr logging back
        // on.
        LogCapture logs;
        setLogToStderr(false);
        EXPECT_EQ(ParticleSystem::create(bad), nullptr) << bad;
        EXPECT_EQ(logs.lines().size(), 1u) << bad;
        setLogToStderr(true);
    }
}

TEST_F(EmitterNode, StoppedAtOnceShowsNothingUntilReset) {
    ParticleSystem* p = make(
        plist::single({{"maxParticles", plist::integer(50)}, {"emissionRate", plist::real(30)}}));
    scene->addChild(p);
    // Stopped before its first frame, so no particle has been born yet and the count must stay at
    // zero rather than fade to it.
    p->stopSystem();
    frames(30);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_FALSE(p->isActive());
    nlohmann::json extra;
    p->dumpExtra(extra);
    EXPECT_EQ(extra["active"], false);
    p->resetSystem();
    frames(30);
    EXPECT_TRUE(p->isActive());
    // 30 particles a second for 30 frames (0.5 s) makes 15. The cap of 50 and the 10 s lifespan
    // from single() play no part.
    EXPECT_NEAR(p->getParticleCount(), 15, 1);
    p->dumpExtra(extra);
    EXPECT_EQ(extra["active"], true);
}

TEST_F(EmitterNode, AFinishedEmitterRemovesItselfOnlyWhenAsked) {
    // Emits 40 x 0.2 = 8 particles, under the cap of 20. The last is born near 0.2 s and dies near
    // 0.5 s, about frame 30, so the checks at frames 20 and 40 fall on either side of the end.
    auto burst = plist::single({{"maxParticles", plist::integer(20)},
                                {"emissionRate", plist::real(40)},
                                {"duration", plist::real(0.2)},
                                {"particleLifespan", plist::real(0.3)}});
    // Same description without the auto-remove flag: the control that shows finishing alone
    // doesn't remove a node.
    ParticleSystem* keep = make(burst);
    ParticleSystem* go = make(burst);
    go->setAutoRemoveOnFinish(true);
    scene->addChild(keep);
    scene->addChild(go);
    frames(20);
    EXPECT_EQ(go->getParent(), scene);  // still showing its last particles
    frames(20);
    EXPECT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(scene->getChildren()[0], keep);
    EXPECT_FALSE(keep->isActive());
    // A reset brings the kept one back to life.
    keep->resetSystem();
    frames(5);
    EXPECT_GT(keep->getParticleCount(), 0);
}

TEST_F(EmitterNode, UpdatesOnlyWhileRunningAndFollowsItsDuration) {
    ParticleSystem* p = make(
        plist::single({{"maxParticles", plist::integer(100)}, {"emissionRate", plist::real(60)}}));
    // Keeps the emitter alive through frames run while it has no parent. The release comes after
    // addChild, when the scene holds it.
    p->retain();
    frames(30);
    EXPECT_EQ(p->getParticleCount(), 0);  // not in the scene
    p->setDuration(0.25f);
    scene->addChild(p);
    p->release();
    frames(40);
    EXPECT_FALSE(p->isActive());
    // 60 a second for 0.25 s makes 15. They live 10 s, so all are still there after 40 frames
    // although emission has ended.
    EXPECT_NEAR(p->getParticleCount(), 15, 1);
}

TEST_F(EmitterNode, FreeParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    ParticleSystem* p = make(plist::single({{"particleLifespan", plist::real(5)}}));
    p->setPosition(Vec2(100, 100));
    scene->addChild(p);
    // The one particle is born at (100, 100) before the emitter moves; the cap of 1 prevents a
    // second from blurring the measurement.
    frames(2);
    ASSERT_EQ(p->getParticleCount(), 1);
    Renderer* r = rt::renderer();
    if (!r) GTEST_SKIP() << "no renderer";
    // Averages the bright columns of one row: columns 95 to 104 give 99.5, within the tolerance of
    // 1. With nothing bright it returns -1, which fails the check instead of dividing by zero.
    // Image rows run downwards and positions upwards, hence row 256 - 100 = 156.
    auto centreX = [&] {
        SDL_Surface* shot = rt::picture(p, 256, 256, {0, 0, 0, 255});
        // The white 10 x 10 particle's columns on the middle row of it.
        int y = 256 - 100, sum = 0, n = 0;
        for (int x = 0; x < 256; ++x) {
            const uint8_t* px = static_cast<uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
            if (px[0] > 128) sum += x, ++n;
        }
        SDL_FreeSurface(shot);
        return n ? float(sum) / float(n) : -1.0f;
    };
    EXPECT_NEAR(centreX(), 100, 1);
    p->setPosition(Vec2(150, 100));
    EXPECT_NEAR(centreX(), 100, 1);
    // No frames() call comes between the pictures, so the same particle moves by 50 only because
    // its position is now read relative to the emitter.
    p->setPositionType(ParticlePositionType::Grouped);
    EXPECT_NEAR(centreX(), 150, 1);
}

TEST_F(EmitterNode, DrawsAllItsParticlesInOneBatch) {
    Renderer* r = rt::renderer();
    if (!r) GTEST_SKIP() << "no renderer";
    // 6000 a second over 3 frames would make 300, so the emitter is surely full at its cap of 200.
    ParticleSystem* p = make(plist::single({{"maxParticles", plist::integer(200)},
                                            {"emissionRate", plist::real(6000)},
                                            {"speed", plist::real(50)},
                                            {"angleVariance", plist::real(180)}}));
    scene->addChild(p);
    frames(3);
    ASSERT_EQ(p->getParticleCount(), 200);
    r->beginFrame({0, 0, 0, 255});
    // Visiting the emitter alone keeps the rest of the scene out of the statistics. Each particle
    // is a quad of two triangles, hence 400.
    p->visit(*r, AffineTransform::identity());
    r->endFrame(false);
    EXPECT_EQ(r->lastFrameStats().triangles, 400);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
}

// The shipped embedded-texture description after 45 frames with seed 1234.
TEST_F(EmitterNode, AfterFixedFramesWithAFixedSeedMatchesItsGoldenPicture) {
    if (!rt::renderer()) GTEST_SKIP() << "no renderer";
    FileUtils::shared().setResourceRoot(WW_ASSET_FIXTURES);
    // Seeded before the emitter is made, so every random draw from creation onwards repeats.
    // Moving this line or adding draws before the picture can change the result.
    Random::shared().seed(1234);
    ParticleSystem* p = ParticleSystem::create("embedded_hearts.plist");
    ASSERT_TRUE(p);
    // Checked first so that a texture that failed to load is reported as such and not as a picture
    // mismatch.
    ASSERT_TRUE(p->getTexture() && !p->getTexture()->isEmpty());
    p->setPosition(Vec2(128, 30));
    p->setScale(0.7f);
    scene->addChild(p);
    frames(45);
    SDL_Surface* shot = rt::picture(p, 256, 256, {20, 30, 60, 255});
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(wwgolden::matchesGolden(shot, "particles_hearts_45_frames"));
    SDL_FreeSurface(shot);
}

}  // namespace
