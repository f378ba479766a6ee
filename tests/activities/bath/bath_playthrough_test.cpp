// A whole bath in a mixed order: every task ticks its line, the closing line
// plays once and the map follows.
#include "bath_fixture.h"

namespace wwtest {
namespace {

TEST_F(BathTest, AllEightTasksInAMixedOrderTickTheirItemsAndEndOnTheMap) {
    advance(1.1);
    auto expectTicked = [this](int item, const char* task) { EXPECT_TRUE(ticked(item)) << task; };

    // The scissors are on page 2, so the bath starts at the far end and pages back twice to reach
    // the soap on page 0.
    toPage(2);
    trimAll();
    expectTicked(7, "haircut");
    advance(1.0);
    tap(bath->toolPanel.pager.previous->getPosition());
    advance(0.6);
    tap(bath->toolPanel.pager.previous->getPosition());
    advance(0.6);

    latherAll();
    expectTicked(3, "soap");
    advance(1.0);
    deliverLeaf(1);
    openGerms();
    for (int g = 0; g < Bath::kGermCount; ++g) killGerm(g);
    expectTicked(2, "germs");
    advance(1.5);

    toPage(1);
    // One paw does not tick item 6; the line is checked only after the right paw, with the rinse
    // and the drying done in between.
    cutPaw(Bath::LeftPaw);
    advance(1.0);
    rinseAll();
    expectTicked(4, "shower");
    advance(1.0);
    dry(100);
    expectTicked(5, "dryer");
    advance(1.0);
    cutPaw(Bath::RightPaw);
    expectTicked(6, "paws");
    advance(1.0);

    tap(bath->toolPanel.pager.previous->getPosition());
    advance(0.6);
    // Seven lines are ticked and one leaf is still in her fur, so leaf 2 alone must end the bath.
    ASSERT_FALSE(bath->finished);
    deliverLeaf(2);
    expectTicked(1, "leaves");

    EXPECT_TRUE(bath->finished);
    EXPECT_EQ(playsOf("You were of great help,Thank you so much.mp3"), 1);
    advance(1.5);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
}

}  // namespace
}  // namespace wwtest
