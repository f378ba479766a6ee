// The nose-care tools: the counts and thresholds each step needs, and the
// ways a child can stop half-way.
#include "nose_fixture.h"

namespace wwtest {
namespace {

using ww::Vec2;

class NoseToolsTest : public NoseTest {
protected:
    // The check-up comes first because it unlocks the bar and turns it to page 1. Tests of the
    // spray, laser and dropper can pick at once; those of the cotton bud, trimmer and tweezers
    // call nextPage() before picking.
    void SetUp() override {
        NoseTest::SetUp();
        checkUp();
    }
};

// The strokes are split to stand on both sides of each threshold: 49 keeps the first picture and
// 50 changes it, 99 leaves the tuft visible and 100 removes it. The finger stays down from the
// pick until the end, so the count runs on through all the trim() calls.
TEST_F(NoseToolsTest, EachTuftThinsAtFiftyStrokesGoesAtAHundredAndTheStepNeedsMoreOnBoth) {
    nextPage();
    pick(Nose::Trimmer);
    trim(297, 49);
    EXPECT_EQ(nose->leftHair->getFileName(), "Left_hair1.png");
    trim(297, 1);
    EXPECT_EQ(nose->leftHair->getFileName(), "Left_hair2.png");
    trim(297, 49);
    EXPECT_TRUE(nose->leftHair->isVisible());
    trim(297, 1);
    EXPECT_FALSE(nose->leftHair->isVisible());
    EXPECT_EQ(nose->leftHair->getScale(), 0);
    trim(297, 1);  // 101 on the left, where the tuft was
    EXPECT_EQ(nose->leftTrims, 101);

    // The left tuft already has its 101, so the right one alone decides the step here: 100 hides
    // the tuft but leaves the step open, and one more finishes it.
    trim(525, 100);
    EXPECT_FALSE(nose->rightHair->isVisible());
    EXPECT_EQ(nose->stepDone[Nose::Trimmer], 0) << "100 strokes on a tuft are not enough";
    EXPECT_FALSE(ticked(6));
    EXPECT_TRUE(clippingsFalling());
    trim(525, 1);
    EXPECT_EQ(nose->stepDone[Nose::Trimmer], 1);
    EXPECT_TRUE(ticked(6));
    // The trimmer is put back by the finished step itself while the finger is still down, which is
    // why the moves and the release below must not start the clippings again.
    EXPECT_EQ(nose->toolInHand, 0);
    EXPECT_EQ(bar().tools[Nose::Trimmer].icon->getPosition(), Nose::toolHome(Nose::Trimmer));
    EXPECT_EQ(bar().tools[Nose::Trimmer].icon->getFileName(), "tool_6.png");
    // Gone home: no clippings over her eye, whatever the finger does next.
    EXPECT_FALSE(clippingsFalling());
    trim(525, 5);
    up({525, 600});
    EXPECT_FALSE(clippingsFalling());
}

TEST_F(NoseToolsTest, StrokesAwayFromTheTuftsCountNothingAndLettingGoKeepsTheCount) {
    nextPage();
    pick(Nose::Trimmer);
    trim(297, 30);
    trim(410, 20);  // between the tufts
    up({410, 600});
    // Outlasts the half-second lock after a release, without which the next pick would be ignored.
    advance(0.6);
    EXPECT_EQ(nose->leftTrims, 30);
    EXPECT_EQ(nose->rightTrims, 0);
    pick(Nose::Trimmer);
    trim(297, 20);
    // 30 strokes before the release and 20 after it reach the threshold of 50, so the thinner
    // picture proves that the count went on rather than starting again.
    EXPECT_EQ(nose->leftTrims, 50);
    EXPECT_EQ(nose->leftHair->getFileName(), "Left_hair2.png");
}

TEST_F(NoseToolsTest, ATappedGermBubblePopsAndTheOtherKeepsSwelling) {
    ASSERT_TRUE(nose->bubbles[0]->isVisible());
    tap(centre(nose->bubbles[0]));
    EXPECT_EQ(nose->bubbles[0]->getScale(), 0);
    // A swelling action that was still running would have changed the scale from 0 within this
    // second.
    advance(1.0);
    EXPECT_EQ(nose->bubbles[0]->getScale(), 0) << "its swelling has stopped";
    EXPECT_GT(nose->bubbles[1]->getNumberOfRunningActions(), 0u);
    EXPECT_GT(nose->bubbles[1]->getScale(), 0);
}

// A tool let go locks touches for half a second.
TEST_F(NoseToolsTest, ALetGoToolLocksTouchesForHalfASecond) {
    pick(Nose::Dropper);
    move({600, 700});
    up({600, 700});
    // Read after the release has been handled, so both waits are measured from the same moment.
    const double released = now();
    advance(0.4);
    pick(Nose::Dropper);
    EXPECT_EQ(nose->toolInHand, 0) << "taken 0.4 s after the release";
    // Ends the refused touch so that the next pick is a new one. It must not start a lock of its
    // own: half a second from here would reach past 0.55 s and the last pick would fail.
    up(Nose::toolHome(Nose::Dropper));
    // Waits for what is left up to 0.55 s after the release, whatever time the touches in between
    // have used.
    advance(released + 0.55 - now());
    pick(Nose::Dropper);
    EXPECT_EQ(nose->toolInHand, Nose::Dropper);
}

TEST_F(NoseToolsTest, ADropOnATreatedInjuryDoesNothingAndTheFourthDropTicksLineFour) {
    drop(1);
    EXPECT_EQ(nose->dropsGiven, 1);
    EXPECT_EQ(nose->injuries[1]->getOpacity(), Nose::kDropped);
    EXPECT_EQ(nose->injuries[1]->getFileName(), "removeinjary.png");

    // Taken after the first drop, so that an unchanged count at the end shows that the second
    // visit made no drip.
    const int drips = playsOf("liquid drop.mp3");
    pick(Nose::Dropper);
    move(dropperOn(1));
    EXPECT_EQ(nose->dropsGiven, 1);
    EXPECT_EQ(nose->toolInHand, Nose::Dropper) << "the dropper stays in the hand";
    EXPECT_TRUE(touchesOn());
    up(dropperOn(1));
    advance(1.4);
    EXPECT_EQ(playsOf("liquid drop.mp3"), drips);

    for (int i = 2; i <= 3; ++i) drop(i);
    EXPECT_FALSE(ticked(4));
    drop(4);
    EXPECT_EQ(nose->dropsGiven, 4);
    EXPECT_EQ(nose->stepDone[Nose::Dropper], 1);
    EXPECT_TRUE(ticked(4));
}

TEST_F(NoseToolsTest, TheCottonBudTakesOnlyTreatedDirtAndPutsItBackWhenLetGoEarly) {
    nextPage();
    // Injury 1 has had no drop: the bud leaves it alone.
    pick(Nose::CottonBud);
    // The bud's tip is 80 left of the finger and 80 above it; budOn() allows for that, so the tip
    // is on the injury and only the lacking drop can explain why nothing is taken.
    move(budOn(1));
    EXPECT_FALSE(nose->budLoaded);
    EXPECT_EQ(nose->injuries[1]->getScale(), 1);
    up(budOn(1));
    advance(0.6);

    // Back to page 1 for a drop, then page 2 again.
    tap(bar().pager.previous->getPosition());
    advance(0.9);
    drop(1);
    nextPage();

    pick(Nose::CottonBud);
    move(budOn(1));
    ASSERT_TRUE(nose->budLoaded);
    // The dirt seems to move onto the bud: the injury shrinks to scale 0 while the bud changes its
    // picture. The opacity also records the injury's stage, so letting go early has to restore
    // both scale and opacity.
    EXPECT_EQ(nose->injuries[1]->getScale(), 0);
    EXPECT_EQ(nose->injuries[1]->getOpacity(), Nose::kDirtTaken);
    EXPECT_EQ(nose->budInHand->getFileName(), "Removedirt.png");
    move({300, 250});  // not yet over the plate
    up({300, 250});
    advance(0.6);
    EXPECT_FALSE(nose->budLoaded);
    EXPECT_EQ(nose->injuries[1]->getScale(), 1) << "the dirt shows again";
    EXPECT_EQ(nose->injuries[1]->getOpacity(), Nose::kDropped) << "still treated with a drop";

    // No new drop is given before this second try, so it also shows that the injury put back can
    // still be cleaned. One injury on the plate does not finish the step.
    budToPlate(1);
    EXPECT_EQ(nose->injuryState[1], 2);
    EXPECT_EQ(nose->injuries[1]->getScale(), 0);
    EXPECT_FALSE(ticked(5));
}

TEST_F(NoseToolsTest, ClosingTheCloseUpEarlyKeepsThePatchAndTheNextOpeningStartsTheSpotsAnew) {
    openPatch(Nose::LeftSide);
    laserSpots(2);
    EXPECT_EQ(nose->spotHit[1] + nose->spotHit[2], 2);
    tap(nose->closeButton->getPosition());
    advance(1.1);
    EXPECT_FALSE(nose->isPopupOpen(nose->popup));
    EXPECT_EQ(nose->patches[Nose::LeftSide]->getScale(), 1);
    EXPECT_EQ(bar().tools[Nose::Laser].icon->getScale(), 1) << "the laser is back on the bar";

    // Picked again: no hint at the left patch any more, but one at the right.
    pick(Nose::Laser);
    step();
    EXPECT_GT(nose->hint(1)->arrow->getPosition().x, 5000) << "put away";
    // The arrow bobs, so its distance from a fixed point is tested, squared to avoid a root: an
    // offset of (12, 15) gives 369, below 400, and passes; (15, 15) gives 450 and fails.
    const Vec2 right = nose->hint(2)->arrow->getPosition() - Vec2(539, 463);
    EXPECT_LT(right.x * right.x + right.y * right.y, 20 * 20) << "bobbing at the right patch";
    // The laser is still in the hand from the pick above, so this move opens the close-up on the
    // left patch again.
    move({329, 600});
    up({329, 600});
    advance(1.1);
    ASSERT_TRUE(nose->isPopupOpen(nose->popup));
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(nose->spotHit[s], 0) << "spot " << s;
        EXPECT_EQ(nose->spots[s]->getScale(), 1) << "spot " << s;
    }
    laserSpots(4);
    EXPECT_FALSE(nose->isPopupOpen(nose->popup));
    EXPECT_EQ(nose->patches[Nose::LeftSide]->getScale(), 0);
    EXPECT_EQ(nose->stepDone[Nose::Laser], 0) << "the right patch is still there";
}

// Either order clears both patches and ticks line 3 once both are gone.
class NosePatchOrderTest : public NoseToolsTest, public ::testing::WithParamInterface<int> {};

TEST_P(NosePatchOrderTest, BothPatchesLaseredTickLineThreeAndDimTheLaser) {
    // The parameter names the patch to clear first and the other one follows from it, so one body
    // covers both orders.
    const int first = GetParam(),
              second = first == Nose::LeftSide ? Nose::RightSide : Nose::LeftSide;
    openPatch(first);
    laserSpots(4);
    EXPECT_EQ(nose->patches[first]->getScale(), 0);
    EXPECT_FALSE(ticked(3));
    openPatch(second);
    laserSpots(4);
    EXPECT_EQ(nose->patches[second]->getScale(), 0);
    EXPECT_EQ(nose->stepDone[Nose::Laser], 1);
    EXPECT_TRUE(ticked(3));
    EXPECT_EQ(bar().tools[Nose::Laser].icon->getOpacity(), Nose::kDimmed);

    // A dimmed laser stays on the bar when picked.
    const Vec2 home = Nose::toolHome(Nose::Laser);
    pick(Nose::Laser);
    move({329, 600});
    EXPECT_EQ(bar().tools[Nose::Laser].icon->getPosition(), home);
    EXPECT_FALSE(nose->isPopupOpen(nose->popup));
}

INSTANTIATE_TEST_SUITE_P(Order, NosePatchOrderTest,
                         ::testing::Values(int(Nose::LeftSide), int(Nose::RightSide)),
                         [](const auto& info) {
                             // The names appear in the test's full name, where googletest accepts
                             // no spaces or punctuation other than an underscore.
                             return std::string(info.param == Nose::LeftSide ? "LeftFirst"
                                                                             : "RightFirst");
                         });

TEST_F(NoseToolsTest, AClosedPatchDoesNotCountAsCleared) {
    // Left opened and closed early, then the right one cleared: the left
    // patch is still on the nose, so the laser's job is not done.
    openPatch(Nose::LeftSide);
    tap(nose->closeButton->getPosition());
    advance(1.1);
    openPatch(Nose::RightSide);
    laserSpots(4);
    EXPECT_EQ(nose->patches[Nose::LeftSide]->getScale(), 1);
    EXPECT_EQ(nose->stepDone[Nose::Laser], 0);
    EXPECT_FALSE(ticked(3));
    // Full opacity means that the laser is not dimmed and can be picked again, which the second
    // visit to the left patch relies on.
    EXPECT_EQ(bar().tools[Nose::Laser].icon->getOpacity(), 255);
    openPatch(Nose::LeftSide);
    laserSpots(4);
    EXPECT_EQ(nose->stepDone[Nose::Laser], 1);
}

TEST_F(NoseToolsTest, TheSprayClearsTheBubblesLocksTouchesAndComesHomeAfterItsMist) {
    pick(Nose::Spray);
    EXPECT_EQ(bar().tools[Nose::Spray].icon->getFileName(), "Tool_Use2.png");
    move({349, 600});
    EXPECT_EQ(nose->stepDone[Nose::Spray], 1);
    EXPECT_TRUE(ticked(2));
    EXPECT_FALSE(nose->bubbles[0]->isVisible());
    EXPECT_FALSE(touchesOn());
    // The finger is never lifted in this test, so the spray's way home comes from its own timing
    // and not from a release.
    EXPECT_NE(bar().tools[Nose::Spray].icon->getPosition(), Nose::toolHome(Nose::Spray));
    advance(3.1);
    EXPECT_EQ(bar().tools[Nose::Spray].icon->getPosition(), Nose::toolHome(Nose::Spray));
    EXPECT_EQ(bar().tools[Nose::Spray].icon->getFileName(), "tool_2.png");
    EXPECT_FALSE(nose->bubbles[1]->isVisible());
    advance(0.5);
    EXPECT_TRUE(touchesOn());
}

TEST_F(NoseToolsTest, TweezersLiftedWithACaughtGermLetItWanderAgainAndThePlateGoesBack) {
    nextPage();
    pick(Nose::Tweezers);
    ASSERT_TRUE(catchGerm());
    // The germ on the face and the one in the tweezers are separate nodes that take turns: a catch
    // hides the first and shows the second, and letting go reverses this.
    EXPECT_FALSE(nose->germ->isVisible());
    EXPECT_EQ(bar().tools[Nose::Tweezers].icon->getFileName(), "usetool7.png");
    advance(1.1);
    EXPECT_TRUE(nose->plateOut);
    // The plate rests at x = 150 - 88 = 62 when out and at -200 - 88 = -288 when put away, a slide
    // of 350 points that must be over before its position is compared.
    EXPECT_EQ(nose->plate->getPosition(), Vec2(150 - 2 * 44, 327));
    up({500, 600});
    advance(0.6);
    EXPECT_TRUE(nose->germ->isVisible());
    EXPECT_FALSE(nose->tweezersGerm->isVisible());
    EXPECT_FALSE(nose->plateOut);
    EXPECT_EQ(nose->plate->getPosition(), Vec2(-200 - 2 * 44, 327));
    EXPECT_EQ(nose->stepDone[Nose::Tweezers], 0);

    // Caught again and laid on the plate.
    pick(Nose::Tweezers);
    ASSERT_TRUE(catchGerm());
    advance(1.1);
    // With the germ caught and the plate out, this move alone delivers it; the finger need not be
    // lifted.
    move({200, 380});
    EXPECT_EQ(nose->stepDone[Nose::Tweezers], 1);
    EXPECT_TRUE(ticked(7));
    EXPECT_EQ(nose->germCarrier->getOpacity(), 254);

    // Let go inside the delivery's lock: the end never arrives. The next
    // touch, away from the bar, carries nothing.
    up({200, 380});
    advance(1.1);
    down({600, 700});
    move({500, 600});
    EXPECT_EQ(nose->toolInHand, 0);
    EXPECT_EQ(bar().tools[Nose::Tweezers].icon->getPosition(), Nose::toolHome(Nose::Tweezers));
}

}  // namespace
}  // namespace wwtest
