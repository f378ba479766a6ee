// The four instant actions and the bouncy effects, run on real nodes.
#include <gtest/gtest.h>

#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"
#include "toolkit/ImageChangeAction.h"
#include "toolkit/LocalZOrderAction.h"
#include "toolkit/MyEffect.h"
#include "toolkit/SoundAction.h"
#include "toolkit/TagChangeAction.h"
#include "toolkit_fixture.h"

using namespace ww;
using wwtest::ToolkitTest;

namespace {
// Passed with a loop flag of 1 in each use below, so the sound would run on by itself and a
// recorded stop has to come from the action.
const char* const kLoopNoise = "Shower.mp3";
}

// Adds nothing to ToolkitTest and only groups the sound tests under their own name. They judge
// SoundAction by the audio records that plays() returns for a file: when each sound started,
// whether it loops, and whether and when it stopped.
class SoundActionTest : public ToolkitTest {};

// The move takes 0.25 and the sound 0.5, so the sequence is over at 0.75. The clock is looked at
// three times: at 0.2 before the sound, at 0.3 while it plays, and at 0.8 after everything has
// run.
TEST_F(SoundActionTest, LoopedSoundInASequenceLastsExactlyItsDuration) {
    Sprite* tool = Sprite::create();
    layer->addChild(tool);
    SoundAction* sound = SoundAction::create(kLoopNoise, 0.5f, 1);
    // Starts at -1, which is neither the default order nor the 3 set by the action, so a callback
    // that did not run cannot pass the check.
    int zAfter = -1;
    // The z-order change and the callback come after the sound on purpose: they run only if the
    // sound action reports itself finished and lets the sequence go on.
    tool->runAction(Sequence::create(MoveTo::create(0.25f, Vec2(100, 100)), sound,
                                     LocalZOrderAction::create(3),
                                     CallFunc::create([&] { zAfter = tool->getLocalZOrder(); })));
    advance(0.2);
    EXPECT_TRUE(plays(kLoopNoise).empty()) << "the sound waits for its place in the sequence";
    advance(0.1);
    ASSERT_EQ(plays(kLoopNoise).size(), 1u);
    // This is a copy of the record as it is now. The stop time is filled in later, which is why
    // plays() is asked again after the next advance.
    const auto played = plays(kLoopNoise)[0];
    EXPECT_NEAR(played.start, 0.25, 1.5 * wwtest::kFrame);
    EXPECT_TRUE(played.loop);
    EXPECT_EQ(played.id, sound->getID());
    EXPECT_NE(sound->getID(), 0u);
    advance(0.5);
    const auto done = plays(kLoopNoise)[0];
    ASSERT_TRUE(done.stop.has_value()) << "a looped sound must be silenced when its time is up";
    // The sound starts and stops on whole frames, so its length may be off by about a frame from
    // 0.5. The margin of one and a half frames allows for that.
    EXPECT_NEAR(*done.stop - done.start, 0.5, 1.5 * wwtest::kFrame);
    EXPECT_EQ(zAfter, 3);
    EXPECT_EQ(tool->getLocalZOrder(), 3);
}

// The sound sits inside a sequence here, so the stop has to reach it through the outer action.
// Left alone it would last 5 seconds; a length under 1.0 therefore shows that stopAllActions,
// called at 0.5, ended it.
TEST_F(SoundActionTest, StoppingTheTargetsActionsEarlySilencesTheSound) {
    Sprite* tool = Sprite::create();
    layer->addChild(tool);
    tool->runAction(
        Sequence::create(SoundAction::create(kLoopNoise, 5.0f, 1), DelayTime::create(1.0f)));
    advance(0.5);
    ASSERT_EQ(plays(kLoopNoise).size(), 1u);
    tool->stopAllActions();
    step(2);
    const auto r = plays(kLoopNoise)[0];
    ASSERT_TRUE(r.stop.has_value());
    EXPECT_LT(*r.stop - r.start, 1.0);
}

// The action runs directly on the node this time, without a sequence around it, and it is the
// node's removal rather than a stop call that has to silence the sound.
TEST_F(SoundActionTest, RemovingTheTargetWithCleanupSilencesTheSound) {
    Sprite* tool = Sprite::create();
    layer->addChild(tool);
    tool->runAction(SoundAction::create(kLoopNoise, 5.0f, 1));
    advance(0.2);
    tool->removeFromParent();
    step(2);
    ASSERT_EQ(plays(kLoopNoise).size(), 1u);
    EXPECT_TRUE(plays(kLoopNoise)[0].stop.has_value());
}

// Three rounds of 0.2 end at 0.6, well inside the 1.0 advanced. Each round must have its own
// record, and the last one must be stopped too although no further round follows it.
TEST_F(SoundActionTest, EachRoundOfARepeatStopsThePreviousRoundsSound) {
    Sprite* tool = Sprite::create();
    layer->addChild(tool);
    tool->runAction(Repeat::create(SoundAction::create(kLoopNoise, 0.2f, 1), 3));
    advance(1.0);
    const auto rounds = plays(kLoopNoise);
    ASSERT_EQ(rounds.size(), 3u);
    for (const auto& r : rounds)
        EXPECT_TRUE(r.stop.has_value()) << "round " << r.id << " left playing";
}

// A sound has no backward form, so reverse() is held to the same result as clone(). None of the
// three actions is run, which is why the sound ID has to be 0, the value for no sound started.
TEST_F(SoundActionTest, CopyAndReverseKeepFileDurationAndLoopFlag) {
    SoundAction* original = SoundAction::create("Tool Entry.mp3", 0.7f, 1);
    for (SoundAction* other : {original->clone(), original->reverse()}) {
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->getFileName(), "Tool Entry.mp3");
        EXPECT_FLOAT_EQ(other->getDuration(), 0.7f);
        EXPECT_EQ(other->getIDD(), 1);
        EXPECT_EQ(other->getID(), 0u) << "a copy has started no sound";
    }
}

TEST_F(SoundActionTest, UnloopedSoundPlaysOnceWithPlainSettings) {
    Sprite* tool = Sprite::create();
    layer->addChild(tool);
    tool->runAction(SoundAction::create("Tool Exit.mp3", 0.3f, 0));
    step(2);
    ASSERT_EQ(plays("Tool Exit.mp3").size(), 1u);
    EXPECT_FALSE(plays("Tool Exit.mp3")[0].loop);
}

class InstantActionTest : public ToolkitTest {};

TEST_F(InstantActionTest, ImageChangeWithoutDurationShowsThePictureAtOnce) {
    Sprite* sprite = Sprite::create("CL_checkBox.png");
    layer->addChild(sprite);
    sprite->runAction(ImageChangeAction::create("CL_tick.png"));
    step();
    EXPECT_EQ(sprite->getFileName(), "CL_tick.png");
    advance(1.0);
    EXPECT_EQ(sprite->getFileName(), "CL_tick.png") << "the new picture stays";
}

// Checked on both sides of the 0.5 wait: the old picture at 0.4, the new one at 0.6. At 1.6 the
// picture must still be the new one and the action must have left the sprite.
TEST_F(InstantActionTest, ImageChangeWaitsItsDurationAndKeepsTheNewPicture) {
    Sprite* sprite = Sprite::create("CL_checkBox.png");
    layer->addChild(sprite);
    ImageChangeAction* change = ImageChangeAction::create("CL_tick.png", 0.5f);
    EXPECT_EQ(change->getFileName(), "CL_tick.png");
    sprite->runAction(change);
    advance(0.4);
    EXPECT_EQ(sprite->getFileName(), "CL_checkBox.png");
    advance(0.2);
    EXPECT_EQ(sprite->getFileName(), "CL_tick.png");
    advance(1.0);
    EXPECT_EQ(sprite->getFileName(), "CL_tick.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
}

TEST_F(InstantActionTest, TagAndZOrderChangeAtTheirMomentInASequence) {
    Sprite* back = Sprite::create();
    Sprite* tool = Sprite::create();
    // The tool is added first but with z 5, so it starts out drawn over the z 2 sprite. Dropping
    // it to 1 reverses the two.
    layer->addChild(tool, 5);
    layer->addChild(back, 2);
    tool->runAction(Sequence::create(DelayTime::create(0.5f), TagChangeAction::create(1),
                                     LocalZOrderAction::create(1)));
    advance(0.4);
    EXPECT_EQ(tool->getTag(), -1);
    EXPECT_EQ(tool->getLocalZOrder(), 5);
    advance(0.2);
    EXPECT_EQ(tool->getTag(), 1);
    EXPECT_EQ(tool->getLocalZOrder(), 1);
    // Sorted by hand so that the child order reflects the new z before it is read. The three nodes
    // are the layer and its two sprites, with the tool now ahead of the other.
    layer->sortAllChildren();
    auto order = nodesInDrawOrder(layer);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[1], tool) << "the tool now passes behind the z 2 sprite";
    // On these two actions getFileName returns the number given to create, not a file.
    EXPECT_EQ(TagChangeAction::create(7)->getFileName(), 7u);
    EXPECT_EQ(LocalZOrderAction::create(9)->getFileName(), 9u);
}

// ---- effects ------------------------------------------------------------------
class EffectTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // A narrow design space makes POSX 0.5 and POSY 1, so a wrong axis shows.
        director()->setDesignResolutionSize(384, 1024);
    }
    void TearDown() override {
        // Puts the usual size back before the base tear-down, so the narrow one does not carry
        // over into a later test.
        director()->setDesignResolutionSize(768, 1024);
        ToolkitTest::TearDown();
    }
};

// The expected numbers in the effect tests rest on these factors: 384 / 768 is 0.5 and 1024 / 1024
// is 1.
TEST_F(EffectTest, DesignFactorsFollowTheWindow) {
    EXPECT_FLOAT_EQ(POSX, 0.5f);
    EXPECT_FLOAT_EQ(POSY, 1.0f);
}

TEST_F(EffectTest, ShakingJellyEndsAtTheMeanScaleFiveStepsAfterItsDelay) {
    Sprite* tool = Sprite::create();
    layer->addChild(tool);
    tool->setScale(POSX, POSY);
    // The step is 0.1 and the delay 0.2, so the five steps end at 0.2 + 5 * 0.1 = 0.7. The checks
    // fall at 0.2, 0.3, 0.4, 0.5 and 0.7.
    MyEffect::ShakingJelly(tool, 0.1f, 0.2f);
    advance(0.2);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 0.5f) << "nothing moves during the delay";
    advance(0.1);
    EXPECT_NEAR(tool->getScaleX(), 1.2f * 0.75f, 1e-4);
    EXPECT_NEAR(tool->getScaleY(), 1.2f * 0.75f, 1e-4);
    advance(0.1);
    EXPECT_NEAR(tool->getScaleX(), 0.5f, 1e-4);
    EXPECT_NEAR(tool->getScaleY(), 1.2f, 1e-4);
    advance(0.1);
    EXPECT_NEAR(tool->getScaleX(), 0.6f, 1e-4);
    EXPECT_NEAR(tool->getScaleY(), 1.0f, 1e-4);
    advance(0.2);
    // The mean of the two design factors, (0.5 + 1) / 2, on both axes. The sprite does not go back
    // to the 0.5 by 1 it started with.
    EXPECT_NEAR(tool->getScaleX(), 0.75f, 1e-4);
    EXPECT_NEAR(tool->getScaleY(), 0.75f, 1e-4);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0);
}

TEST_F(EffectTest, BouncingJellyHopsAndSettlesWhereItStarted) {
    Sprite* duck = Sprite::create();
    layer->addChild(duck);
    duck->setPosition(200, 300);
    // Step and delay are both 0.2, so the steps end at 0.4, 0.6, 0.8, 1.0 and 1.2. The duck was
    // given no scale beforehand, so ending at 0.5 by 1 shows that the effect itself brings it to
    // the design scale.
    MyEffect::BouncingJelly(duck, 0.2f, 0.2f);
    advance(0.4);
    EXPECT_NEAR(duck->getScaleX(), 0.6f, 1e-4);
    EXPECT_NEAR(duck->getScaleY(), 0.9f, 1e-4);
    advance(0.2);
    EXPECT_NEAR(duck->getScaleX(), 0.425f, 1e-4);
    advance(0.2);
    EXPECT_NEAR(duck->getPositionY(), 325.0f, 0.5f) << "top of the hop, 25 POSY high";
    advance(0.4);
    EXPECT_EQ(duck->getNumberOfRunningActions(), 0) << "five steps of d after the delay";
    EXPECT_NEAR(duck->getScaleX(), 0.5f, 1e-4);
    EXPECT_NEAR(duck->getScaleY(), 1.0f, 1e-4);
    EXPECT_TRUE(duck->getPosition().fuzzyEquals(Vec2(200, 300), 1e-3f));
}

TEST_F(EffectTest, PopsPeakAtOnePointOneAndRestAtTheDesignScale) {
    Sprite* plain = Sprite::create();
    Sprite* eased = Sprite::create();
    layer->addChild(plain);
    layer->addChild(eased);
    ScaleInOutEffectOnce(plain);
    TapEffect(eased);
    advance(0.2);
    EXPECT_NEAR(plain->getScaleX(), 0.55f, 1e-4);
    EXPECT_NEAR(plain->getScaleY(), 1.1f, 1e-4);
    // Starts above any scale expected here, so the first sample replaces it. The height is sampled
    // on every frame because the dip below 1 is short and the end value alone would not show it.
    float lowest = 10;
    for (int i = 0; i < 24; ++i) {
        lowest = std::min(lowest, eased->getScaleY());
        step();
    }
    EXPECT_LT(lowest, 0.99f) << "the back-out curve runs past the resting scale before it settles";
    EXPECT_NEAR(plain->getScaleY(), 1.0f, 1e-4);
    EXPECT_NEAR(eased->getScaleX(), 0.5f, 1e-4);
    EXPECT_NEAR(eased->getScaleY(), 1.0f, 1e-4);
}
