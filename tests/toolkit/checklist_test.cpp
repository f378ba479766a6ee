// The tool checklist: opening, closing and ticking, with their locks, sounds
// and timings, inside a squashed activity layer as the activities have it.
#include "toolkit/CheckList.h"

#include <gtest/gtest.h>

#include "engine/input/event_listener.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit_fixture.h"

using namespace ww;

namespace {
const char* const kTickSound = "Right tick mark.mp3";
}

// Puts a seven-item list into a layer squashed in height, so a node's own position is not where it
// appears on the screen and taps have to go through onScreen. Times are measured from the tap with
// tapAndTime, and input locks are read from the dispatcher.
class CheckListTest : public wwtest::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // Set before the list is created. The tool pictures expected below carry the prefix P1_.
        whichLevel = 1;
        layer->setScaleY(0.8f);  // the tall-screen squash of every activity
        list = CheckList::create();
        ASSERT_NE(list, nullptr);
        layer->addChild(list, 2);
        list->createCheckListPopup(7, Vec2(708, 180));
        list->icon->setPosition(700, 700);
        step();
    }
    // Where a node's position is on the screen.
    static Vec2 onScreen(Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }
    void openAndSettle() {
        tap(onScreen(list->icon));
        // Long enough for the opening and its input lock to be over, so the caller can tap again.
        advance(1.5);
    }
    // Time from the frame a tap is delivered.
    double tapAndTime(Vec2 p) {
        director()->queueTouch(TouchPhase::Began, 1, p);
        step();
        // Read after the press and before the release, since the release is what sets things off.
        // One frame has gone by when this returns, and so callers advance by the wanted time less
        // (now() - t0).
        const double t = now();
        director()->queueTouch(TouchPhase::Ended, 1, p);
        step();
        return t;
    }
    int particleLayers() const {
        int n = 0;
        // Counts the sparkles added directly to the list; any deeper in the tree are not seen.
        for (Node* c : list->getChildren())
            if (dynamic_cast<ParticleSetup*>(c)) ++n;
        return n;
    }
    CheckList* list = nullptr;
};

TEST_F(CheckListTest, BuildsTheClosedSheetWithSevenItemsInTheirPlaces) {
    EXPECT_EQ(list->itemCount, 7);
    // Closed means scaled to nothing, not removed: the sheet and its items exist from the start
    // and can be inspected here.
    EXPECT_EQ(list->popupBackground->getScaleX(), 0);
    EXPECT_EQ(list->panel->getScaleY(), 0);
    EXPECT_NE(list->getTag(), CheckList::kOpenTag);
    EXPECT_FALSE(list->isPopupOpen());
    const Size sheet = list->panel->getContentSize();
    EXPECT_EQ(list->closeButton->getParent(), list->panel);
    EXPECT_EQ(list->closeButton->getPosition(), Vec2(sheet.width - 60, sheet.height - 80));
    // Two columns read left to right, top to bottom; the seventh item starts a
    // fourth row on the left. Rows are evenly spaced and everything sits on
    // the sheet: the tool's picture left of its box, the tick over the box's
    // right side.
    auto box = [&](int i) { return list->checkBoxes[i]->getPosition(); };
    const float left = box(0).x, right = box(1).x;
    EXPECT_GT(right - left, 200);
    const float rowStep = box(0).y - box(2).y;
    EXPECT_GT(rowStep, 100);
    // Item i belongs in row i / 2 and column i % 2. Item 6, the seventh, comes out in row 3 on the
    // left, three row steps below the first box.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const Vec2 at = box(i);
        EXPECT_EQ(at.x, i % 2 == 0 ? left : right);
        EXPECT_NEAR(at.y, box(0).y - rowStep * (i / 2), 2.0f);
        for (Node* n :
             {static_cast<Node*>(list->checkBoxes[i]), static_cast<Node*>(list->toolImages[i]),
              static_cast<Node*>(list->ticks[i])}) {
            const Vec2 p = n->getPosition();
            EXPECT_TRUE(p.x > 0 && p.x < sheet.width && p.y > 0 && p.y < sheet.height)
                << p.x << "," << p.y;
        }
        const Vec2 picture = list->toolImages[i]->getPosition(),
                   tick = list->ticks[i]->getPosition();
        EXPECT_LT(picture.x, at.x);
        EXPECT_FLOAT_EQ(picture.y, at.y);
        EXPECT_GT(tick.x, at.x);
        EXPECT_LE(tick.y, at.y);
        // Picture names count from 1 while the arrays count from 0, so item 0 shows
        // P1_checkListTool_1.png.
        EXPECT_EQ(list->toolImages[i]->getFileName(),
                  "P1_checkListTool_" + std::to_string(i + 1) + ".png");
        // Visibility and opacity are separate: ticking an item makes its tick visible, but the
        // opacity stays 0 until the popup is next opened.
        EXPECT_FALSE(list->ticks[i]->isVisible());
        EXPECT_EQ(list->ticks[i]->getOpacity(), 0);
        // Drawn over the sheet, the picture and the tick over their box.
        EXPECT_GT(list->checkBoxes[i]->getGlobalZOrder(), list->panel->getGlobalZOrder());
        EXPECT_GT(list->toolImages[i]->getGlobalZOrder(), list->checkBoxes[i]->getGlobalZOrder());
        EXPECT_GT(list->ticks[i]->getGlobalZOrder(), list->checkBoxes[i]->getGlobalZOrder());
    }
    EXPECT_GE(list->panel->getGlobalZOrder(), list->popupBackground->getGlobalZOrder());
    EXPECT_GT(list->closeButton->getGlobalZOrder(), list->panel->getGlobalZOrder());
}

TEST_F(CheckListTest, TooManyItemsAndUnknownItemNumbersAreRefusedSafely) {
    CheckList* big = CheckList::create();
    layer->addChild(big);
    big->createCheckListPopup(12, Vec2(100, 100));
    EXPECT_EQ(big->itemCount, 7);
    // Items are numbered 1 to 7 here, so 0, 8 and -3 all fall outside. A tick that counts shakes
    // the icon with a sound, and the missing sound shows that none was taken.
    for (int n : {0, 8, -3}) big->setTickMarkOnTool(n);
    big->changeItem(7, "P1_checkListTool_1.png");
    EXPECT_EQ(plays("Chack List Shake.mp3").size(), 0u);
}

TEST_F(CheckListTest, PlaysASoundEffectOnce) {
    // A second list that hides the fixture's member of the same name. No popup is built for it, so
    // playSFX has to work without one.
    CheckList* list = CheckList::create();
    layer->addChild(list);
    list->playSFX("Right tick mark.mp3");
    const auto played = plays("Right tick mark.mp3");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_FALSE(played[0].loop);
}

// Follows the opening from the tap: the button sound, the window sound, the open tag and the lock
// come at once, the sheet is at full size by 0.3, and at 0.55 the 0.5 lock has run out.
TEST_F(CheckListTest, TappingTheIconOpensThePopup) {
    const double t0 = tapAndTime(onScreen(list->icon));
    const auto files = playedFiles();
    ASSERT_GE(files.size(), 2u);
    EXPECT_EQ(files[0], "Other button.mp3");
    EXPECT_EQ(files[1], "pop up Window open.mp3");
    EXPECT_EQ(list->getTag(), CheckList::kOpenTag);
    EXPECT_FALSE(dispatcher()->isEnabled()) << "input is locked while it opens";
    advance(0.3 - (now() - t0));
    EXPECT_NEAR(list->panel->getScaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(list->popupBackground->getScaleY(), 1.0f, 1e-4);
    EXPECT_EQ(list->icon->getScaleX(), 0.0f);
    EXPECT_TRUE(list->isPopupOpen());
    advance(0.25);
    EXPECT_TRUE(dispatcher()->isEnabled()) << "no ticks: the icon's 0.5 lock only";
}

TEST_F(CheckListTest, DoneTicksPopInOneByOneAndInputUnlocksAfterTheLast) {
    for (int n : {2, 4, 7}) list->setTickMarkOnTool(n);
    advance(1.1);  // the ticking lock runs out
    ASSERT_TRUE(dispatcher()->isEnabled());
    // Drops the sounds made by ticking, so the counts below belong to the opening alone.
    AudioEngine::shared().clearLog();

    const double t0 = tapAndTime(onScreen(list->icon));
    // Items 2, 4 and 7 are entries 1, 3 and 6 of the arrays.
    for (int i : {1, 3, 6}) EXPECT_EQ(list->ticks[i]->getOpacity(), 0);
    advance(0.45 - (now() - t0));
    EXPECT_EQ(plays(kTickSound).size(), 0u);
    EXPECT_EQ(list->ticks[1]->getOpacity(), 0);
    advance(0.3);
    const auto ticks = plays(kTickSound);
    ASSERT_EQ(ticks.size(), 3u);
    // The first tick comes 0.5 after the tap and the others follow 0.1 apart. The silence at 0.45
    // and the three sounds by 0.75 enclose them.
    const double expected[3] = {0.5, 0.6, 0.7};
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(ticks[k].start - t0, expected[k], 1.5 * wwtest::kFrame) << k;
    for (int i : {1, 3, 6}) EXPECT_EQ(list->ticks[i]->getOpacity(), 255);
    for (int i : {0, 2, 4, 5}) EXPECT_EQ(list->ticks[i]->getOpacity(), 0);

    // With three ticks the lock lasts longer than the plain 0.5: input is still off at 0.85 and
    // back on by 0.95.
    advance(0.85 - (now() - t0));
    EXPECT_FALSE(dispatcher()->isEnabled()) << "locked until 0.1 after the last tick";
    advance(0.1);
    EXPECT_TRUE(dispatcher()->isEnabled());
}

TEST_F(CheckListTest, TickingTwiceWobblesSparklesAndSoundsOnce) {
    list->setTickMarkOnTool(3);
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_TRUE(list->ticks[2]->isVisible());
    EXPECT_EQ(list->ticks[2]->getOpacity(), 0) << "it shows only when the popup opens";
    step();
    EXPECT_EQ(plays("particle 1.mp3").size(), 1u) << "a sparkle on the next frame";
    advance(0.3);
    // The same item again, 0.3 later. The counts of one below, for shake, sparkle sound and
    // particle layer, show that the second call adds nothing.
    list->setTickMarkOnTool(3);
    advance(1.0);
    EXPECT_EQ(plays("Chack List Shake.mp3").size(), 1u);
    EXPECT_EQ(plays("particle 1.mp3").size(), 1u);
    EXPECT_EQ(particleLayers(), 1);
    EXPECT_NEAR(list->icon->getRotation(), 0.0f, 1e-3) << "the wobble ends upright";
    EXPECT_TRUE(dispatcher()->isEnabled());
}

// Ticking an item while the sheet is open must not show the tick there and then. It is kept for
// the next opening, where it pops in at 0.5 like one set beforehand.
TEST_F(CheckListTest, TickWhileOpenWaitsForTheNextOpening) {
    openAndSettle();
    list->setTickMarkOnTool(1);
    advance(1.5);
    EXPECT_EQ(list->ticks[0]->getOpacity(), 0);
    EXPECT_EQ(plays(kTickSound).size(), 0u);

    list->closeCheckListPopup();
    // Outlasts the 0.5 input lock of closing; before that the tap on the icon would not get
    // through.
    advance(1.0);
    AudioEngine::shared().clearLog();
    const double t0 = tapAndTime(onScreen(list->icon));
    advance(0.6);
    ASSERT_EQ(plays(kTickSound).size(), 1u);
    EXPECT_NEAR(plays(kTickSound)[0].start - t0, 0.5, 1.5 * wwtest::kFrame);
    EXPECT_EQ(list->ticks[0]->getOpacity(), 255);
}

TEST_F(CheckListTest, TheCloseButtonClosesAndGivesMultiTouchBack) {
    openAndSettle();
    AudioEngine::shared().clearLog();
    const double t0 = tapAndTime(onScreen(list->closeButton));
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(list->getTag(), CheckList::kOpenTag) << "the button pops first";
    advance(0.2 - (now() - t0));
    // One frame beyond 0.2, so that the close due at that moment has been carried out when the tag
    // is read.
    step();
    EXPECT_EQ(list->getTag(), CheckList::kClosedTag);
    ASSERT_EQ(plays("pop up Window close.mp3").size(), 1u);
    EXPECT_NEAR(plays("pop up Window close.mp3")[0].start - t0, 0.2, 1.5 * wwtest::kFrame);
    // Brings the clock to about 0.57 after the tap. The multi-touch request, due at 0.3, has been
    // made, but the lock that began at 0.2 runs until 0.7, so input comes back only after the next
    // 0.15.
    advance(0.35);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].call, ww::HostCall::MultiTouchOn);
    EXPECT_NEAR(host.requests[0].time - t0, 0.3, 1.5 * wwtest::kFrame)
        << "0.1 after closing starts";
    EXPECT_EQ(list->panel->getScaleX(), 0.0f);
    EXPECT_EQ(list->popupBackground->getScaleX(), 0.0f);
    EXPECT_NEAR(list->icon->getScaleX(), 1.0f, 1e-4);
    EXPECT_FALSE(list->isPopupOpen());
    EXPECT_FALSE(dispatcher()->isEnabled()) << "closing locks input for 0.5";
    advance(0.15);
    EXPECT_TRUE(dispatcher()->isEnabled());
}

TEST_F(CheckListTest, ATapAtTheClosedCloseButtonsPlaceDoesNothing) {
    // The panel has no height while closed, so its button shrinks to a place on the panel's own
    // line. That spot is tapped, and then the middle of the 768 by 1024 design, where an open
    // sheet would be.
    const Vec2 where = list->panel->convertToWorldSpace(list->closeButton->getPosition());
    tap(where);
    tap(Vec2(384, 512));
    EXPECT_TRUE(playedFiles().empty());
    EXPECT_NE(list->getTag(), CheckList::kOpenTag);
}

TEST_F(CheckListTest, TouchesAlsoReachTheActivityWhileThePopupIsOpen) {
    int began = 0, ended = 0;
    auto* activity = EventListenerTouchOneByOne::create();
    activity->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        // Claims the touch, which is what makes the listener receive its end as well.
        return true;
    };
    activity->onTouchEnded = [&](Touch*, Event*) { ++ended; };
    dispatcher()->addEventListenerWithSceneGraphPriority(activity, layer);
    openAndSettle();
    // Taken after the popup has opened, because the tap on the icon may have reached this listener
    // too. Only the one tap that follows is to be counted.
    const int beganBefore = began, endedBefore = ended;
    tap(Vec2(100, 900));
    EXPECT_EQ(began, beganBefore + 1);
    EXPECT_EQ(ended, endedBefore + 1);
    EXPECT_TRUE(list->isPopupOpen());
}
