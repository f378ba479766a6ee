// The hint layer's arrow and gliding hand.
#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "toolkit/HintAnimation.h"
#include "toolkit_fixture.h"

using namespace ww;

// Steps the hint layer through time and checks where its cues are, how opaque they are and how
// many actions they run. ShowArrowHint places the arrow after a delay and bobs it without end,
// while OneWayHintAnimation glides the hand a set number of times. HideHint stops both and parks
// the cues far off screen. Movement comes from actions, so positions are read after stepping
// frames, and the expected times follow from 60 frames a second.
class HintTest : public wwtest::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        hint = HintAnimation::create();
        ASSERT_NE(hint, nullptr);
        layer->addChild(hint, 1000);
    }
    HintAnimation* hint = nullptr;
};

// The cues are hidden in different ways: hand and ring by zero opacity, the second hand by its
// visible flag, and the arrow by its far position alone, since it stays opaque.
TEST_F(HintTest, StartsWithEveryCueOutOfSight) {
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    EXPECT_EQ(hint->ring->getOpacity(), 0);
    EXPECT_FALSE(hint->secondHand->isVisible());
    EXPECT_EQ(hint->secondHand->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(hint->arrow->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(hint->arrow->getLocalZOrder(), 20);
    EXPECT_EQ(hint->arrow->getOpacity(), 255);
    EXPECT_EQ(hint->hand->getFileName(), "Common_Indication_Hand.png");
    EXPECT_EQ(hint->arrow->getFileName(), "Common_ArrowIndication.png");
}

TEST_F(HintTest, ArrowBobsTowardsEachDirection) {
    const Vec2 p(300, 400);
    // Indexed by direction: 0 to 3 are down, up, right and left, and 4 to 7 are the diagonals.
    const Vec2 offsets[8] = {{0, -15},   {0, 15},  {15, 0},   {-15, 0},
                             {-15, -15}, {15, 15}, {15, -15}, {-15, 15}};
    for (int direction = 0; direction < 8; ++direction) {
        SCOPED_TRACE(direction);
        // Nothing hides the arrow between rounds, so each call must also replace the bob left by
        // the round before.
        hint->ShowArrowHint(p, 45, 0.2f, direction);
        EXPECT_EQ(hint->arrow->getRotation(), 45);
        advance(0.2);
        // One frame more than the delay, so that the placing has surely run. The bob covers 15 in
        // half a second, about 0.5 a frame, which the tolerance of 1 absorbs.
        step();
        EXPECT_TRUE(hint->arrow->getPosition().fuzzyEquals(p, 1.0f))
            << "placed at p after the delay";
        advance(0.5);
        EXPECT_TRUE(hint->arrow->getPosition().fuzzyEquals(p + offsets[direction], 1.0f));
        advance(0.5);
        EXPECT_TRUE(hint->arrow->getPosition().fuzzyEquals(p, 1.0f));
        advance(10.0);
        EXPECT_EQ(hint->arrow->getNumberOfRunningActions(), 1) << "the arrow keeps bobbing";
    }
}

TEST_F(HintTest, ShowingTheArrowAgainRestartsItAtTheNewPlace) {
    hint->ShowArrowHint(Vec2(100, 100), 0, 0, 1);
    // Stops the first bob partway up, so that a leftover offset or action would show at the new
    // place.
    advance(0.3);
    hint->ShowArrowHint(Vec2(500, 500), 0, 0, 0);
    EXPECT_EQ(hint->arrow->getNumberOfRunningActions(), 1);
    step();
    EXPECT_TRUE(hint->arrow->getPosition().fuzzyEquals(Vec2(500, 500), 1.0f));
    advance(0.5);
    EXPECT_TRUE(hint->arrow->getPosition().fuzzyEquals(Vec2(500, 485), 1.0f))
        << "no trace of the old bob";
}

TEST_F(HintTest, HideHintPutsEveryCueAwayAndTheArrowCanComeBack) {
    hint->ShowArrowHint(Vec2(200, 200), 30, 0, 2);
    hint->OneWayHintAnimation(0, 100, 100, 300, 300, 5, 1.0f);
    // Moved off centre on purpose, so that the check below proves HideHint restores the anchor.
    hint->arrow->setAnchorPoint(Vec2(0, 0));
    advance(0.3);
    hint->HideHint();
    EXPECT_EQ(hint->hand->getNumberOfRunningActions(), 0);
    EXPECT_EQ(hint->arrow->getNumberOfRunningActions(), 0);
    EXPECT_EQ(hint->hand->getPosition(), Vec2(10000, 100000));
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    EXPECT_EQ(hint->ring->getPosition(), Vec2(10000, 100000));
    EXPECT_EQ(hint->arrow->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(hint->arrow->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(hint->secondHand->getPosition(), Vec2(10000, 10000));

    hint->arrow->setOpacity(100);  // the bath's done-marker does not stop it
    hint->ShowArrowHint(Vec2(400, 400), 0, 0, 0);
    advance(0.5);
    EXPECT_TRUE(hint->arrow->getPosition().fuzzyEquals(Vec2(400, 385), 1.0f));
}

TEST_F(HintTest, HandGlidesRepeatedlyThenLeaves) {
    hint->handRotation = 20;
    // Two glides of one second, each followed by a 0.2 pause, after a 0.5 delay: 0.5 + 2 * 1.2 =
    // 2.9 s in all.
    hint->OneWayHintAnimation(0.5f, 540, 445, 300, 200, 2, 1.0f);
    EXPECT_TRUE(hint->hand->isVisible());
    EXPECT_EQ(hint->hand->getRotation(), 20);
    EXPECT_EQ(hint->hand->getPosition(), Vec2(590, 445)) << "50 to the right of the start";
    // 29 frames are 0.483 s, just short of the delay; two more make 0.517 s, just past it.
    step(29);
    EXPECT_EQ(hint->hand->getOpacity(), 0) << "fades in only after the delay";
    step(2);
    EXPECT_EQ(hint->hand->getOpacity(), 255);
    // About 0.967 of the way, the hand is still some 8 short of the end on each axis, which is why
    // the tolerance is 15.
    step(57);  // 1.47 s: near the end of the first glide
    EXPECT_TRUE(hint->hand->getPosition().fuzzyEquals(Vec2(350, 200), 15.0f))
        << "50 to the right of the end";
    EXPECT_TRUE(hint->hand->isVisible());
    step(3);  // 1.52 s: glide over, hidden and back at the start
    EXPECT_FALSE(hint->hand->isVisible());
    EXPECT_TRUE(hint->hand->getPosition().fuzzyEquals(Vec2(590, 445), 0.01f));
    step(9);  // 1.67 s: still waiting out the 0.2 pause
    EXPECT_FALSE(hint->hand->isVisible());
    step(3);  // 1.72 s
    EXPECT_TRUE(hint->hand->isVisible());
    step(69);  // 2.87 s: second glide and its pause nearly over
    EXPECT_NE(hint->hand->getPosition(), Vec2(10000, 10000));
    step(3);  // 2.92 s
    // A finished run parks the hand at y 10000, whereas HideHint uses y 100000.
    EXPECT_EQ(hint->hand->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(hint->hand->getNumberOfRunningActions(), 0);
}
