// The bath as it opens, and the side panel's pages.
#include "bath_fixture.h"
#include "toolkit/SettingPanel.h"

namespace wwtest {
namespace {

using ww::Vec2;

TEST_F(BathTest, OpensDirtyWithPageZeroAndEverythingElseClosedOrParked) {
    EXPECT_EQ(whichLevel, 1);
    EXPECT_FLOAT_EQ(bath->getScaleY(), 0.8f);
    EXPECT_EQ(bath->settingPanel->getPositionY(), 132);
    EXPECT_EQ(bath->checkList->icon->getPosition(), Vec2(700, 700));
    // slotAlpha gives -1 for a slot that is not found, so a value of 1 also proves that the slot
    // exists.
    for (const char* slot : {"Leaf_1", "Leaf_2", "Durt_1", "Durt_2", "Durt_3", "Durt_4"})
        EXPECT_EQ(slotAlpha(slot), 1.0f) << slot;
    EXPECT_EQ(track1(), "Idle");
    EXPECT_EQ(bath->kitten->getScaleX(), -1.2f);

    for (int i = 1; i <= Bath::kToolCount; ++i) {
        // Page 0 holds tools 1 to 3. Tools of the other pages stay in place at scale 0, and no
        // tool's hand picture is on show yet.
        EXPECT_EQ(bath->toolPanel.tools[i].icon->getScale(), i <= 3 ? 1.0f : 0.0f) << "tool " << i;
        EXPECT_EQ(bath->toolPanel.tools[i].hand->getPosition(), ActivityFrame::kParked);
    }
    EXPECT_EQ(bath->toolPanel.pager.previous->getOpacity(), 150);
    EXPECT_EQ(bath->toolPanel.pager.next->getOpacity(), 255);
    EXPECT_EQ(bath->plate->getPositionX(), 960) << "the plate waits off-screen";
    for (int b = 1; b <= Bath::kBubbleCount; ++b) {
        EXPECT_FALSE(bath->bubbles[b]->isVisible());
        EXPECT_EQ(bath->bubbles[b]->getNumberOfRunningActions(), 1) << "every bubble pulses";
    }
    EXPECT_EQ(bath->germsPopup->getScale(), 0);
    for (auto* paw : bath->pawPopups) EXPECT_EQ(paw->getScale(), 0);
    // The anchor is the edge where a tuft is fixed: x = 1 holds tuft 1 by its right edge, x = 0
    // holds tuft 6 by its left, so each extends away from the kitten.
    EXPECT_EQ(bath->tufts[1]->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(bath->tufts[6]->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_TRUE(bath->tufts[6]->isFlippedX()) << "the right-hand tufts are mirrored";
    EXPECT_GT(bath->boxInLayer(bath->tufts[6]).getMinX(), 511) << "and grow outwards";

    // The germs wander even while their close-up is shut.
    const Vec2 germ0 = bath->germs[0]->getPosition();
    advance(1.0);
    // Only a change of place is checked, since the test does not depend on where a germ wanders.
    EXPECT_NE(bath->germs[0]->getPosition(), germ0);
}

TEST_F(BathTest, DownTwiceShowsOnlyTheScissorsAndADimmedButtonDoesNothing) {
    advance(1.1);
    tap(bath->toolPanel.pager.previous->getPosition());  // dimmed on page 0
    EXPECT_EQ(bath->toolPanel.pager.page, 0);
    // A dimmed button must stay silent too, not just leave the page as it was.
    EXPECT_EQ(playsOf("Tap Button.mp3"), 0);

    toPage(2);
    EXPECT_EQ(bath->toolPanel.pager.page, 2);
    EXPECT_EQ(bath->toolPanel.pager.next->getOpacity(), 150);
    EXPECT_EQ(bath->toolPanel.pager.previous->getOpacity(), 255);
    for (int i = 1; i <= Bath::kToolCount; ++i)
        EXPECT_EQ(bath->toolPanel.tools[i].icon->getScale(), i == 7 ? 1.0f : 0.0f) << "tool " << i;
    // Page 2 is the last one, so this tap on the dimmed button must not wrap round or go further.
    tap(bath->toolPanel.pager.next->getPosition());
    advance(0.6);
    EXPECT_EQ(bath->toolPanel.pager.page, 2);

    // A tool shrunk to nothing cannot be touched, even at its exact place:
    // the tweezers share their home with the scissors.
    pick(Bath::Scissors);
    // Both tools sit under this touch, so the result shows that the one at scale 0 was passed
    // over.
    EXPECT_EQ(bath->toolInHand(), Bath::Scissors);
    release(Bath::toolHome(Bath::Scissors));

    tap(bath->toolPanel.pager.previous->getPosition());
    advance(0.6);
    EXPECT_EQ(bath->toolPanel.pager.page, 1);
    // Going back must restore the middle page exactly: tools 4 to 6 in full, with the scissors
    // shrunk again and the first three still hidden.
    for (int i = 1; i <= Bath::kToolCount; ++i)
        EXPECT_EQ(bath->toolPanel.tools[i].icon->getScale(), (i >= 4 && i <= 6) ? 1.0f : 0.0f)
            << "tool " << i;
    tap(bath->toolPanel.pager.previous->getPosition());
    advance(0.6);
    EXPECT_EQ(bath->toolPanel.pager.page, 0);
    EXPECT_EQ(bath->toolPanel.pager.previous->getOpacity(), 150);
}

TEST_F(BathTest, PickingAToolHidesItsPanelSpriteAndCarriesItsPicture) {
    advance(1.1);
    pick(Bath::Comb);
    EXPECT_EQ(bath->toolInHand(), Bath::Comb);
    EXPECT_FALSE(bath->toolPanel.tools[Bath::Comb].icon->isVisible());
    EXPECT_EQ(playsOf("time to brush the hair.mp3"), 1);
    move(Vec2(600, 800));
    // The comb is carried 60 above the finger, so a finger at y = 800 puts its picture at 860.
    EXPECT_EQ(bath->toolPanel.tools[Bath::Comb].hand->getPosition(), Vec2(600, 860));
    EXPECT_FALSE(bath->settingPanel->menuButton()->isVisible())
        << "the menu button hides during a drag";
    release(Vec2(600, 800));
    EXPECT_EQ(bath->toolInHand(), 0);
    EXPECT_TRUE(bath->toolPanel.tools[Bath::Comb].icon->isVisible());
    EXPECT_TRUE(bath->settingPanel->menuButton()->isVisible());
    EXPECT_EQ(bath->toolPanel.tools[Bath::Comb].hand->getPosition(), ActivityFrame::kParked);
    EXPECT_EQ(playsOf("Tool back.mp3"), 1);

    // The panel sprite stays busy for 1.5 s after a pick.
    down(Bath::toolHome(Bath::Comb));
    EXPECT_EQ(bath->toolInHand(), 0);
    up(Bath::toolHome(Bath::Comb));
}

}  // namespace
}  // namespace wwtest
