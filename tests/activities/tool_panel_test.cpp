// The shared side panel in the health check's shape: six tools on two pages
// of three, on the small test activity.
#include "activities/ToolPanel.h"
#include "activity_fixture.h"
#include "engine/scene/sprite.h"
#include "test_activity.h"

namespace wwtest {
namespace {

using ww::Vec2;

// Tests the shared tool panel directly on a small activity, without sending touches through the
// dispatcher. Each test writes a touch point into the activity and then asks the panel what it
// makes of it: a page turn, a tool hit or nothing. Time is advanced between the calls because page
// turns, put-aways and the busy time after a pick all take time to finish.
class ToolPanelTest : public ActivityTest<TestActivity> {
protected:
    std::string area() const override { return "toolpanel"; }
    void SetUp() override {
        // The activity copies these settings when it is constructed, so they must be in place
        // before the base SetUp makes it. This also drops changes another test left there.
        TestActivity::next = TestActivity::model();
        ActivityTest<TestActivity>::SetUp();
        ToolPanel::Layout layout;
        layout.toolPicture = "P1_PanelTool_%d.png";
        layout.handPicture = "P1_UseTool_%d.png";
        layout.pages = {{1, 2, 3}, {4, 5, 6}};
        // Indexed by tool number, so entry 0 is a filler. The pages share their slots: tools 1 and
        // 4 are both at (79, 714), and tools 2 and 5 are only 7 apart.
        layout.homes = {{}, {79, 714}, {79, 499}, {79, 280}, {79, 714}, {79, 492}, {79, 279}};
        layout.tapSoundOnPaging = true;
        panel = std::make_unique<ToolPanel>(*activity);
        panel->build(layout);
    }
    // The panel's share of a touch began at p (layer points).
    bool touchAt(Vec2 p) {
        activity->lastTouchPoint = p;
        return panel->pagingTouch();
    }
    bool shown(int i) const { return panel->tools[i]->getScale() > 0; }
    std::unique_ptr<ToolPanel> panel;
};

TEST_F(ToolPanelTest, TwoPagesTurnOnlyByLitButtons) {
    EXPECT_TRUE(shown(1) && shown(3));
    EXPECT_FALSE(shown(4) || shown(6));
    EXPECT_EQ(panel->toolCount(), 6);

    EXPECT_FALSE(touchAt(panel->upButton->getPosition())) << "up is dim on the first page";
    ASSERT_TRUE(touchAt(panel->downButton->getPosition()));
    advance(0.6);
    EXPECT_EQ(panel->page, 1);
    EXPECT_FALSE(shown(1) || shown(3));
    EXPECT_TRUE(shown(4) && shown(6));
    EXPECT_EQ(panel->downButton->getOpacity(), 150);
    EXPECT_EQ(playsOf("Tap Button.mp3"), 1);

    EXPECT_FALSE(touchAt(panel->downButton->getPosition())) << "a second press does nothing";
    EXPECT_EQ(panel->page, 1);

    ASSERT_TRUE(touchAt(panel->upButton->getPosition()));
    advance(0.6);
    EXPECT_EQ(panel->page, 0);
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(5));
    EXPECT_EQ(panel->upButton->getOpacity(), 150);
}

TEST_F(ToolPanelTest, APickedToolIsInTheHandBusyAndHiddenUntilPutAway) {
    activity->lastTouchPoint = panel->home(2);
    ASSERT_EQ(panel->toolUnderTouch(), 2);
    // Tool 5's place lies within reach of tool 2, so the answer depends on which page is shown,
    // not on the point alone.
    activity->lastTouchPoint = panel->home(5);
    EXPECT_EQ(panel->toolUnderTouch(), 2) << "the hidden page's tool in the same slot is not hit";

    panel->pick(2);
    EXPECT_EQ(panel->toolInHand(), 2);
    EXPECT_FALSE(panel->tools[2]->isVisible());
    activity->lastTouchPoint = panel->home(2);
    EXPECT_EQ(panel->toolUnderTouch(), 0) << "busy for 1.5 s after the pick";

    panel->hands[2]->setPosition(Vec2(400, 400));
    panel->putAway(2, 0.3f);
    EXPECT_EQ(panel->toolInHand(), 0);
    // Just past the 0.3 s put-away; with the 1.2 s below it makes 1.55 s since the pick, past the
    // busy time of 1.5 s.
    advance(0.35);
    EXPECT_TRUE(panel->tools[2]->isVisible());
    EXPECT_EQ(panel->hands[2]->getPosition(), ActivityFrame::kParked);
    advance(1.2);
    activity->lastTouchPoint = panel->home(2);
    EXPECT_EQ(panel->toolUnderTouch(), 2);

    // Page one is still showing, so tool 5 has not been turned into view and only its visible flag
    // is checked.
    panel->pick(5, false);  // a tool that stays in view while carried
    EXPECT_TRUE(panel->tools[5]->isVisible());
    EXPECT_EQ(panel->toolInHand(), 5);
}

}  // namespace
}  // namespace wwtest
