// The shared side panel in the health check's shape: six tools on two pages
// of three, on the small test activity.
#include "activities/ToolPanel.h"
#include "activity_fixture.h"
#include "engine/scene/sprite.h"
#include "test_activity.h"

namespace wwtest {
namespace {

using ww::Vec2;

class ToolPanelTest : public ActivityTest<TestActivity> {
protected:
    std::string area() const override { return "toolpanel"; }
    // `next` is set before the base SetUp because TestActivity reads it in its constructor. The
    // panel comes after, since it takes the finished activity by reference.
    void SetUp() override {
        TestActivity::next = TestActivity::model();
        ActivityTest<TestActivity>::SetUp();
        ToolPanel::Layout layout = ToolPanel::sidePanel();
        layout.toolPicture = "P1_PanelTool_%d.png";
        layout.handPicture = "P1_UseTool_%d.png";
        layout.pages = {{1, 2, 3}, {4, 5, 6}};
        // Indexed by tool number, so entry 0 is an empty filler. Tools 1 and 4 share a slot
        // exactly; 2 and 5 lie only 7 points apart, at 499 and 492.
        layout.homes = {{}, {79, 714}, {79, 499}, {79, 280}, {79, 714}, {79, 492}, {79, 279}};
        layout.paging.nextSounds =
            layout.paging.previousSounds = {"Other button.mp3", "Tap Button.mp3"};
        panel = std::make_unique<ToolPanel>(*activity);
        panel->build(layout);
    }
    // The panel's share of a touch began at p (layer points).
    bool touchAt(Vec2 p) {
        activity->lastTouchPoint = p;
        return panel->pagingTouch();
    }
    // Scale tells whether the tool's page is turned up. The icon's visible flag is a separate
    // matter: it tells whether the tool has been picked.
    bool shown(int i) const { return panel->tools[i].icon->getScale() > 0; }
    std::unique_ptr<ToolPanel> panel;
};

TEST_F(ToolPanelTest, TwoPagesTurnOnlyByLitButtons) {
    EXPECT_TRUE(shown(1) && shown(3));
    EXPECT_FALSE(shown(4) || shown(6));
    EXPECT_EQ(panel->toolCount(), 6);

    EXPECT_FALSE(touchAt(panel->pager.previous->getPosition())) << "up is dim on the first page";
    ASSERT_TRUE(touchAt(panel->pager.next->getPosition()));
    // The scales are read only once the turn has had time to finish.
    advance(0.6);
    EXPECT_EQ(panel->pager.page, 1);
    EXPECT_FALSE(shown(1) || shown(3));
    EXPECT_TRUE(shown(4) && shown(6));
    EXPECT_EQ(panel->pager.next->getOpacity(), 150);
    EXPECT_EQ(playsOf("Tap Button.mp3"), 1);

    // Pages count from 0, so page 1 is the last of the two and a press accepted here would run
    // past the end.
    EXPECT_FALSE(touchAt(panel->pager.next->getPosition())) << "a second press does nothing";
    EXPECT_EQ(panel->pager.page, 1);

    ASSERT_TRUE(touchAt(panel->pager.previous->getPosition()));
    advance(0.6);
    EXPECT_EQ(panel->pager.page, 0);
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(5));
    EXPECT_EQ(panel->pager.previous->getOpacity(), 150);
}

TEST_F(ToolPanelTest, APickedToolIsInTheHandBusyAndHiddenUntilPutAway) {
    activity->lastTouchPoint = panel->home(2);
    ASSERT_EQ(panel->toolUnderTouch(), 2);
    activity->lastTouchPoint = panel->home(5);
    EXPECT_EQ(panel->toolUnderTouch(), 2) << "the hidden page's tool in the same slot is not hit";

    panel->pick(2);
    EXPECT_EQ(panel->toolInHand(), 2);
    EXPECT_FALSE(panel->tools[2].icon->isVisible());
    activity->lastTouchPoint = panel->home(2);
    EXPECT_EQ(panel->toolUnderTouch(), 0) << "busy for 1.5 s after the pick";

    // Away from the parking place, so that finding the hand at kParked later proves that putAway
    // moved it.
    panel->tools[2].hand->setPosition(Vec2(400, 400));
    panel->putAway(2, 0.3f);
    EXPECT_EQ(panel->toolInHand(), 0);
    advance(0.35);
    EXPECT_TRUE(panel->tools[2].icon->isVisible());
    EXPECT_EQ(panel->tools[2].hand->getPosition(), ActivityFrame::kParked);
    // 0.35 + 1.2 = 1.55 s since the pick, just past the busy time.
    advance(1.2);
    activity->lastTouchPoint = panel->home(2);
    EXPECT_EQ(panel->toolUnderTouch(), 2);

    // Tool 5 is on the page not turned up, yet pick() takes it, as it is called directly and not
    // through a touch. Only the visible flag is checked, not the scale.
    panel->tools[5].staysInView = true;  // a tool that stays in view while carried
    panel->pick(5);
    EXPECT_TRUE(panel->tools[5].icon->isVisible());
    EXPECT_EQ(panel->toolInHand(), 5);
}

}  // namespace
}  // namespace wwtest
