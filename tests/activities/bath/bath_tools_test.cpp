// The bath's tools over the kitten: leaves, soap and shower, dryer, scissors.
#include "bath_fixture.h"

namespace wwtest {
namespace {

using ww::Vec2;

TEST_F(BathTest, ALeafLetGoBeforeThePlateGoesBackAndTheSecondDeliveryFinishes) {
    advance(1.1);
    pick(Bath::Tweezers);
    EXPECT_EQ(bath->plate->getNumberOfRunningActions(), 1) << "the plate slides in";
    step();  // the arrows take their places
    // The tweezers' tip is 80 left of the finger and 30 below it, so the finger goes that far
    // right of and above the arrow.
    const Vec2 leaf2 = arrowAt(2) + Vec2(80, 30);
    move(leaf2);
    ASSERT_TRUE(bath->holding);
    EXPECT_EQ(bath->heldLeaf, 2);
    EXPECT_EQ(slotAlpha("Leaf_2"), 0.0f);
    EXPECT_EQ(track1(), "Pluck");
    // Letting go away from the plate must undo the pluck: nothing is held, and the slot hidden by
    // the pluck shows again.
    release(leaf2);
    EXPECT_FALSE(bath->holding);
    EXPECT_EQ(slotAlpha("Leaf_2"), 1.0f) << "the dropped leaf is back in her fur";

    advance(1.0);
    deliverLeaf(2);
    // The dropped leaf must not have counted, so this is the first delivery and the task still
    // needs the other leaf.
    EXPECT_EQ(bath->leavesDelivered, 1);
    EXPECT_FALSE(bath->taskDone[Bath::LeavesTask]);
    EXPECT_FALSE(ticked(1));

    deliverLeaf(1);
    EXPECT_TRUE(bath->taskDone[Bath::LeavesTask]);
    EXPECT_TRUE(ticked(1));
    EXPECT_EQ(bath->toolPanel.tools[Bath::Tweezers].hand->getOpacity(), 244);
}

// The comb and the scissors point with the leaves' arrows: a delivered leaf's
// arrow stays away from the tweezers, yet shows in full for the other tools.
TEST_F(BathTest, ADeliveredLeafsArrowIsNotShownAgainYetTheCombShowsItInFull) {
    advance(1.1);
    deliverLeaf(1);
    pick(Bath::Tweezers);
    step();
    // An arrow not in use is kept far outside the layer, so its x alone tells whether it is shown.
    EXPECT_GT(arrowAt(1).x, 5000) << "leaf 1 is on the plate already";
    EXPECT_LT(arrowAt(2).x, 2000) << "leaf 2 is still to pluck";
    release(Vec2(300, 300));

    pick(Bath::Comb);
    step();
    EXPECT_LT(arrowAt(1).distance(Vec2(391, 201)), 16) << "the comb's arrow";
    EXPECT_EQ(bath->hint(1)->arrow->getOpacity(), 255) << "the comb's arrow is faded";
}

TEST_F(BathTest, DeliveringALeafLocksInputForThreeSecondsAndSwallowsTheRestOfTheDrag) {
    advance(2.1);
    pick(Bath::Tweezers);
    move(arrowAt(1) + Vec2(80, 30));
    // This finger position puts the tip on the plate: (703, 193) less (80, 30) is (623, 163).
    move(Vec2(703, 193));
    ASSERT_EQ(bath->leavesDelivered, 1);
    move(Vec2(600, 600));
    up(Vec2(600, 600));
    keyBack();
    // With the few frames above, this stops just short of the 3 s lock; the 0.3 s further down
    // then passes its end.
    advance(2.8);
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_EQ(director()->getNextScene(), nullptr) << "the back key got through the lock";
    EXPECT_EQ(playsOf("Tool back.mp3"), 0) << "the drag's end was delivered";
    advance(0.3);
    EXPECT_TRUE(dispatcher()->isEnabled());
    // The tool is put away although the end of the drag never arrived, so the lock's end must not
    // depend on that touch.
    EXPECT_EQ(bath->toolInHand(), 0);
    EXPECT_TRUE(bath->toolPanel.tools[Bath::Tweezers].icon->isVisible());
}

TEST_F(BathTest, ShowerBeforeSoapDoesNothingAndTheFirstRinseAfterAFullLatherTakesTheDirt) {
    advance(1.1);
    toPage(1);
    // The moves are written out because rinseAll skips spots without lather, and here no spot has
    // any.
    pick(Bath::Shower);
    for (int b = 1; b <= Bath::kBubbleCount; ++b)
        move(bath->bubbles[b]->getPosition() + Vec2(50, -200));
    release(Vec2(300, 300));
    EXPECT_EQ(bath->showerCount, 0);
    EXPECT_EQ(slotAlpha("Durt_1"), 1.0f);

    tap(bath->toolPanel.pager.previous->getPosition());
    advance(0.6);
    latherAll();
    EXPECT_EQ(bath->soapCount, 41);
    EXPECT_TRUE(ticked(3));
    advance(1.0);

    toPage(1);
    pick(Bath::Shower);
    // Rinsing one spot must clear all four dirt slots at once, because the soap task is already
    // done.
    move(bath->bubbles[20]->getPosition() + Vec2(50, -200));
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(slotAlpha("Durt_" + std::to_string(d)), 0.0f);
    release(Vec2(300, 300));
    rinseAll();
    // The total includes the spot rinsed on its own above; rinseAll takes only those still
    // lathered.
    EXPECT_EQ(bath->showerCount, 41);
    EXPECT_TRUE(bath->taskDone[Bath::ShowerTask]);
    EXPECT_TRUE(ticked(4));
}

// Lathered part-way, rinsed, lathered on past the goal and rinsed again: both
// tasks are ticked, so the kitten must come out clean.
TEST_F(BathTest, TheDirtGoesWithTheFirstRinseAfterTheSoapTaskEvenWhenLatheredPastTheGoal) {
    advance(1.1);
    pick(Bath::Soap);
    for (int b = 1; b <= 10; ++b) move(bath->bubbles[b]->getPosition());
    release(Vec2(300, 300));
    // One stroke may lather more or fewer spots than one, so the test reads the count and needs
    // only that it is short of the goal.
    const int partial = bath->soapCount;
    ASSERT_GT(partial, 0);
    ASSERT_LT(partial, 41);

    toPage(1);
    rinseAll();
    EXPECT_EQ(bath->showerCount, partial);
    EXPECT_EQ(slotAlpha("Durt_1"), 1.0f) << "rinsed before the soap task was done";
    tap(bath->toolPanel.pager.previous->getPosition());
    advance(0.6);
    // Rinsed spots can be lathered again and the count goes on from before. If 10 were lathered
    // and rinsed, 31 more reach 41 with 10 spots still bare, and the second call fills those.
    latherAll();  // the task ends at the 41st lathering, before every spot is white again
    latherAll();
    EXPECT_GT(bath->soapCount, 41);
    EXPECT_TRUE(bath->taskDone[Bath::SoapTask]);
    toPage(1);
    rinseAll();
    EXPECT_TRUE(bath->taskDone[Bath::ShowerTask]);
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(slotAlpha("Durt_" + std::to_string(d)), 0.0f) << d;
}

TEST_F(BathTest, TheDryerCountsOnlyRightOfTheKittenAndBelowTheTop) {
    advance(1.1);
    toPage(1);
    pick(Bath::Dryer);
    EXPECT_EQ(bath->toolPanel.tools[Bath::Dryer].hand->getPosition(),
              Bath::toolHome(Bath::Dryer) - Vec2(0, 400));
    move(Vec2(300, 300));  // left of x = 372
    move(Vec2(500, 750));  // too high: ignored altogether
    // The two refused moves differ: the first still carries the dryer to x = 300, the second
    // leaves it there.
    EXPECT_EQ(bath->dryerCount, 0);
    EXPECT_EQ(bath->toolPanel.tools[Bath::Dryer].hand->getPositionX(), 300);
    move(Vec2(500, 300));
    EXPECT_EQ(bath->dryerCount, 1);
    EXPECT_LT(bath->toolPanel.tools[Bath::Dryer].hand->getScaleX(), 0) << "it turns to blow at her";
    EXPECT_EQ(bath->tufts[1]->getNumberOfRunningActions(), 1) << "the tufts sway";
    release(Vec2(500, 300));
    EXPECT_EQ(bath->tufts[1]->getNumberOfRunningActions(), 0);

    // One stroke has counted already, so 99 more make 100. Strokes fall at x = 450, 490 and 530,
    // all right of 372.
    dry(99);
    EXPECT_EQ(bath->dryerCount, 100);
    EXPECT_TRUE(ticked(5));
}

TEST_F(BathTest, ScissorsCutOneTuftPerMoveLowestFirstAndTheSnipSoundIsThrottled) {
    advance(1.1);
    toPage(2);
    pick(Bath::Scissors);
    move(Vec2(700, 900));
    // A wide probe between tufts 4 and 5 covers both (and maybe more).
    bath->toolProbe->setScale(1.5f);
    move((centre(bath->tufts[4]) + centre(bath->tufts[5])) / 2 - Vec2(0, 150));
    // The list is filled in rising order, so its front is the lowest tuft under the probe, the
    // only one this move may cut.
    std::vector<int> under;
    for (int t = 1; t <= Bath::kTuftCount; ++t)
        if (bath->overlaps(bath->toolProbe, bath->tufts[t])) under.push_back(t);
    ASSERT_GE(under.size(), 2u);
    for (int t : under)
        EXPECT_EQ(bath->tufts[t]->getOpacity(), t == under.front() ? 150 : 255) << "tuft " << t;
    EXPECT_EQ(track1(), "Scissor");

    // A small probe fits on a single tuft, so the next cuts hit the tuft that is aimed at.
    bath->toolProbe->setScale(0.2f);
    move(tuftSpot(10));  // the next frame: inside 0.35 s
    EXPECT_EQ(bath->tufts[10]->getOpacity(), 150);
    // Tuft 10 was cut, yet the count stays at 1: the throttle holds back the sound, not the cut.
    EXPECT_EQ(playsOf("Scissor cut.mp3"), 1);
    advance(0.4);
    move(tuftSpot(9));
    EXPECT_EQ(playsOf("Scissor cut.mp3"), 2);
    release(Vec2(700, 900));

    // A tuft that has fallen away no longer shields the one it fell over.
    advance(1.6);
    pick(Bath::Scissors);
    move(Vec2(700, 900));
    move(tuftSpot(1));
    ASSERT_EQ(bath->tufts[1]->getOpacity(), 150);
    advance(1.6);
    ASSERT_FALSE(bath->tufts[1]->isVisible());
    // With the blades 150 above the finger, this puts them at (213, 360), where the boxes of tufts
    // 1 and 2 both lie. Tuft 1 has the lower number but is hidden, so the cut must go to tuft 2.
    move(Vec2(213, 360 - 150));
    EXPECT_TRUE(bath->overlaps(bath->toolProbe, bath->tufts[1])) << "tuft 1 lies over tuft 2 now";
    EXPECT_EQ(bath->tufts[2]->getOpacity(), 150);
    release(Vec2(700, 900));

    advance(1.0);
    // Several tufts are gone by now; trimAll still visits every place, and the earlier cuts count
    // towards the task.
    trimAll();
    EXPECT_TRUE(bath->taskDone[Bath::HaircutTask]);
    EXPECT_TRUE(ticked(7));
}

}  // namespace
}  // namespace wwtest
