// Celebration bursts and AddParticle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/particles/particle_system.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit_fixture.h"

using namespace ww;

namespace {
// Checks delayed bursts from ParticleSetup and emitters placed directly by AddParticle. A burst
// request creates nothing during the call; a later frame adds the emitter and plays its sound, and
// requests made meanwhile merge into the waiting one. The two helpers here find emitters by their
// .plist name and read their activity through the nodes' dump output, so the tests need no access
// to the burst layer's own fields.
std::vector<Node*> emitters(Node* parent) {
    std::vector<Node*> out;
    for (Node* c : parent->getChildren())
        if (c->dumpFile().find(".plist") != std::string::npos) out.push_back(c);
    return out;
}
// A node that writes no "active" entry counts as inactive.
bool isActive(Node* emitter) {
    nlohmann::json extra = nlohmann::json::object();
    emitter->dumpExtra(extra);
    return extra.value("active", false);
}
}  // namespace

class BurstTest : public wwtest::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        bursts = ParticleSetup::create();
        ASSERT_NE(bursts, nullptr);
        layer->addChild(bursts, 10000);
    }
    ParticleSetup* bursts = nullptr;
};

TEST_F(BurstTest, NoDelayMeansTheNextFrameNotDuringTheCall) {
    bursts->ResetParticle(false, Vec2(120, 340), 0.0f);
    EXPECT_TRUE(emitters(bursts).empty());
    EXPECT_TRUE(plays("particle 1.mp3").empty());
    step();
    const auto made = emitters(bursts);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->dumpFile(), "eventPartical1.plist");
    EXPECT_EQ(made[0]->getPosition(), Vec2(120, 340));
    EXPECT_EQ(made[0]->getLocalZOrder(), 10000);
    EXPECT_EQ(made[0]->getScaleX(), 1.0f);
    EXPECT_EQ(plays("particle 1.mp3").size(), 1u);
}

TEST_F(BurstTest, RequestsWhileOneWaitsGiveOneBurstWithTheLatestKindAndPlace) {
    bursts->ResetParticle(false, Vec2(10, 10), 0.0f);
    bursts->ResetParticle(false, Vec2(50, 60), 0.0f);
    // Extra frames, so that a second burst would have time to appear if the two requests were
    // queued separately.
    step(3);
    ASSERT_EQ(emitters(bursts).size(), 1u);
    EXPECT_EQ(emitters(bursts)[0]->getPosition(), Vec2(50, 60));

    // A later request does not push the waiting burst back, nor bring it forward.
    bursts->ResetParticle(false, Vec2(1, 1), 1.0f);
    advance(0.5);
    // Made at 0.5 s, this would fire at 0.6 s by its own delay. The burst must still be missing at
    // 0.8 s and present at 1.05 s, so the first request's 1.0 s holds while the kind comes from
    // this one.
    bursts->ResetParticle(true, Vec2(2, 2), 0.1f);
    advance(0.3);
    EXPECT_EQ(emitters(bursts).size(), 1u) << "still waiting for the first request's delay";
    advance(0.25);
    const auto made = emitters(bursts);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->dumpFile(), "PhaseCompleteParticle.plist");
    EXPECT_EQ(plays("PARTICLE.mp3").size(), 1u);
    // Still the one from the first half: the ordinary request that was overtaken never played its
    // sound.
    EXPECT_EQ(plays("particle 1.mp3").size(), 1u);
}

TEST_F(BurstTest, TheCompletionBurstFallsFromTheTopCentre) {
    bursts->ResetParticle(true, Vec2(5, 5), 0.2f);
    advance(0.25);
    const auto made = emitters(bursts);
    ASSERT_EQ(made.size(), 1u);
    // The requested (5, 5) is ignored in favour of the middle of the top edge: 768 / 2 = 384, at
    // height 1024.
    EXPECT_EQ(made[0]->getPosition(), Vec2(384, 1024));
    EXPECT_EQ(made[0]->getLocalZOrder(), 9990);
    EXPECT_TRUE(isActive(made[0]));
}

TEST_F(BurstTest, EveryBurstIsANewEmitterLeftOnTheLayer) {
    for (int i = 0; i < 3; ++i) {
        bursts->ResetParticle(false, Vec2(100.0f * i, 0), 0.0f);
        // Lets each burst start before the next request, which would otherwise merge with the
        // waiting one.
        advance(0.5);
    }
    const auto made = emitters(bursts);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NE(made[0], made[1]);
    EXPECT_EQ(made[2]->getPosition(), Vec2(200, 0));
}

class AddParticleTest : public wwtest::ToolkitTest {};

TEST_F(AddParticleTest, StoppedEmittersShowNothingUntilReset) {
    // The fourth argument adds the emitter stopped, the fifth makes it remove itself when
    // finished, and the last is the z order.
    ParticleSystem* parked =
        AddParticle(layer, "Dryer.plist", Vec2(100000, 100000), true, false, 7);
    ParticleSystem* running =
        AddParticle(layer, "HeartParticle.plist", Vec2(30, 40), false, false, 3);
    ASSERT_NE(parked, nullptr);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(parked->getParent(), layer);
    EXPECT_EQ(parked->getLocalZOrder(), 7);
    EXPECT_EQ(running->getPosition(), Vec2(30, 40));
    EXPECT_EQ(running->dumpFile(), "HeartParticle.plist");
    EXPECT_FALSE(parked->isAutoRemoveOnFinish());
    advance(0.5);
    EXPECT_FALSE(isActive(parked));
    EXPECT_TRUE(isActive(running));
    parked->resetSystem();
    // The activity is read only after a frame has run on the reset emitter.
    step();
    EXPECT_TRUE(isActive(parked)) << "a reset brings the parked emitter to life";
}

TEST_F(AddParticleTest, AutoRemovingEmittersLeaveWhenTheirEmissionEnds) {
    ParticleSystem* burst =
        AddParticle(layer, "ToolCompleteParticle.plist", Vec2(100, 100), false, true, 500);
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isAutoRemoveOnFinish());
    // A missing particle file gives null, unlike a missing skeleton, which gives an empty figure,
    // so callers must check the result.
    EXPECT_EQ(AddParticle(layer, "NoSuchParticle.plist", Vec2(), false, false, 0), nullptr);
    advance(10.0);
    // The burst may already be deleted here, so its pointer is only compared with the remaining
    // children and must not be followed.
    for (Node* c : layer->getChildren())
        EXPECT_NE(c, burst) << "a finished burst takes itself away";
}
