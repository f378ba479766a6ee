// The germs close-up and the two paw close-ups.
#include "bath_fixture.h"
#include "toolkit/SettingPanel.h"

namespace wwtest {
namespace {

using ww::Vec2;

// Visibility adds 0 or 1 per germ, so a killed germ counts as one that is hidden.
int livingGerms(Bath* bath) {
    int n = 0;
    for (auto* g : bath->germs) n += g->isVisible();
    return n;
}

TEST_F(BathTest, GermsKilledBeforeAnEarlyCloseStayDeadAndFiveInAllFinish) {
    advance(1.1);
    openGerms();
    ASSERT_TRUE(bath->isPopupOpen(bath->germsPopup));
    EXPECT_EQ(bath->germsPopup->getScale(), 1.0f);
    EXPECT_EQ(bath->settingPanel->getTag(), ActivityFrame::kOpenPopupTag);
    EXPECT_EQ(bath->checkList->icon->getPositionX(), 1200);
    EXPECT_EQ(playsOf("ow kill those germs.mp3"), 1);

    // The duck and the panel ignore touches while it is open.
    tap(Bath::toolHome(Bath::Soap));
    // The open close-up must keep the tap from reaching the soap on the panel behind it.
    EXPECT_EQ(bath->toolInHand(), 0);
    advance(1.05);

    // Germs 0, 2 and 4 go, which leaves 1 and 3 for the second visit.
    for (int g : {0, 2, 4}) killGerm(g);
    EXPECT_EQ(livingGerms(bath), 2);
    EXPECT_EQ(playsOf("Grms 2_Tap_1.mp3"), 1);

    advance(1.0);
    keyBack();  // closes the close-up as its button does
    advance(0.5);
    EXPECT_FALSE(bath->isPopupOpen(bath->germsPopup));
    EXPECT_EQ(bath->germsPopup->getScale(), 0);
    EXPECT_EQ(bath->settingPanel->getTag(), 0);
    EXPECT_EQ(bath->checkList->icon->getPosition(), Vec2(700, 700));
    // The back key was spent on the close-up, so no scene change may have begun.
    EXPECT_EQ(director()->getNextScene(), nullptr);
    advance(1.0);

    openGerms();
    // Opening again must not revive the dead: 3 killed before and 2 now make the five that finish
    // the task.
    EXPECT_EQ(livingGerms(bath), 2);
    killGerm(1);
    EXPECT_FALSE(ticked(2));
    killGerm(3);
    EXPECT_TRUE(bath->taskDone[Bath::GermsTask]);
    EXPECT_TRUE(ticked(2));
    EXPECT_FALSE(bath->isPopupOpen(bath->germsPopup));
    advance(1.5);
    EXPECT_EQ(bath->germsPopup->getScale(), 0);
}

TEST_F(BathTest, OneTapKillsOneGermEvenWhereTwoOverlap) {
    advance(1.1);
    openGerms();
    // Germs wander by actions; stopping them keeps both at the shared spot until the tap lands.
    for (auto* g : bath->germs) g->stopAllActions();
    bath->germs[3]->setPosition(bath->germs[1]->getPosition());
    step();
    tap(centre(bath->germs[1]));
    EXPECT_FALSE(bath->germs[1]->isVisible());
    EXPECT_TRUE(bath->germs[3]->isVisible());
    EXPECT_EQ(bath->germsKilled, 1);
}

TEST_F(BathTest, APawCloseUpIgnoresStrokesWhileItOpensAndKeepsCountsWhenLetGo) {
    advance(1.1);
    toPage(1);
    pick(Bath::NailCutter);
    step();  // the arrows take their places
    EXPECT_LT(arrowAt(5).distance(Vec2(352, 120)), 16) << "bobbing by its place";
    EXPECT_LT(arrowAt(6).distance(Vec2(424, 110)), 16);
    // The cutter's tip is 120 above the finger, so a finger at (352, 0) puts it on the right paw's
    // arrow at (352, 120).
    move(Vec2(352, 0));
    ASSERT_GT(bath->pawPopups[Bath::RightPaw]->getNumberOfRunningActions(), 0);
    // Five strokes take five frames, about 0.08 s, so they all fall inside the opening animation
    // and must not count.
    rubClaw(Bath::RightPaw, 1, 5);  // still opening
    EXPECT_EQ(bath->clawCounters[Bath::RightPaw][1], 0);
    advance(0.5);
    rubClaw(Bath::RightPaw, 1, 15);
    EXPECT_EQ(bath->clawCounters[Bath::RightPaw][1], 15);
    EXPECT_EQ(playsOf("Nail Cutter.mp3"), 1) << "strokes a frame apart share one snip sound";
    release(Vec2(300, 100));
    advance(0.6);
    EXPECT_EQ(bath->pawPopups[Bath::RightPaw]->getScale(), 0);

    // The 15 strokes from before the cutter was let go are kept, so 5 more bring claw 1 to 20 and
    // swap it for its cut picture.
    openPaw(Bath::RightPaw);
    rubClaw(Bath::RightPaw, 1, 5);
    EXPECT_EQ(bath->clawCounters[Bath::RightPaw][1], 20);
    EXPECT_EQ(bath->claws[Bath::RightPaw][1]->getOpacity(), 1);
    EXPECT_TRUE(bath->cutClawImages[Bath::RightPaw][1]->isVisible());
    rubClaw(Bath::RightPaw, 2, 20);
    rubClaw(Bath::RightPaw, 3, 20);
    // The third finished claw completes the paw and takes the cutter out of the hand while the
    // finger is still down; the release below only ends that touch.
    EXPECT_TRUE(bath->taskDone[Bath::RightPawTask]);
    EXPECT_EQ(bath->toolInHand(), 0) << "the cutter goes home after a paw";
    EXPECT_FALSE(ticked(6)) << "one paw is not the whole task";
    release(Vec2(300, 100));
    advance(1.0);

    cutPaw(Bath::LeftPaw);
    EXPECT_TRUE(bath->taskDone[Bath::LeftPawTask]);
    EXPECT_TRUE(ticked(6));
}

}  // namespace
}  // namespace wwtest
