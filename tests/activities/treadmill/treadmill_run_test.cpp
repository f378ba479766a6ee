// The run: the markers' fixed schedule, the window test at its edges, the
// press buttons, the drift and the first pass of 282.
#include <cmath>

#include "engine/scene/progress_bar.h"
#include "treadmill_fixture.h"

namespace wwtest {
namespace {

struct MarkerCase {
    double at;  // seconds into the run
    float left, right;
};

TEST_F(TreadmillTest, MarkersFollowTheTwentyOneSecondSchedule) {
    startRun();
    const MarkerCase cases[] = {{0.0, 202, 574},      {2.5, 202, 517},    {5.0, 202, 460},
                                {5.5, 202, 460},      {8.0, 264, 460},    {10.5, 326, 460},
                                {13.0, 393.5, 511.5}, {15.5, 461, 563},   {16.0, 461, 563},
                                {18.5, 393.5, 511.5}, {20.95, 327.4, 461}};
    for (const MarkerCase& c : cases) {
        holdInside(c.at - runTime());
        SCOPED_TRACE(testing::Message() << "at " << c.at << " s");
        ASSERT_EQ(tm->state, Phase_5::RunState::Running);
        EXPECT_NEAR(leftX(), c.left, 1.5f);
        EXPECT_NEAR(rightX(), c.right, 1.5f);
    }
}

TEST_F(TreadmillTest, TheWindowPicturesChangeAndMoveWithTheMarkers) {
    startRun();
    holdInside(5.0);
    EXPECT_NEAR(tm->firstWindow->getPercentage(), 60, 1);
    EXPECT_EQ(tm->laterWindow->getOpacity(), 0);
    holdInside(5.6);  // 10.6 s
    EXPECT_EQ(tm->firstWindow->getOpacity(), 0);
    EXPECT_EQ(tm->laterWindow->getOpacity(), 255);
    EXPECT_NEAR(tm->laterWindow->getPercentage(), 50, 1);
    holdInside(5.2);  // 15.8 s
    EXPECT_NEAR(tm->laterWindow->getPositionX(), 446, 1);
    holdInside(5.1);  // 20.9 s
    EXPECT_NEAR(tm->laterWindow->getPositionX(), 337, 2);
}

struct EdgeCase {
    const char* what;
    double at;          // seconds into the run
    float offset;       // from the marker's x
    bool onLeftMarker;  // else the right one
    bool keepsRunning;
};

// The markers stand still here: the left one until 5.5 s, the right one
// from 5 s to 10.5 s.
TEST_F(TreadmillTest, APointerExactlyOnAMarkerIsOutsideTheWindow) {
    const EdgeCase cases[] = {
        {"on the left marker", 1.0, 0, true, false},
        {"just right of the left marker", 1.0, 0.5f, true, true},
        {"on the right marker", 6.0, 0, false, false},
        {"just left of the right marker", 6.0, -0.5f, false, true},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        startRun();
        holdInside(c.at);
        putPointer((c.onLeftMarker ? leftX() : rightX()) + c.offset);
        step();
        EXPECT_EQ(tm->state == Phase_5::RunState::Running, c.keepsRunning);
        TearDown();
    }
}

TEST_F(TreadmillTest, EachPressButtonHidesAfterItsTapSoTheyAlternate) {
    startRun();
    tap(kLeftPress);
    EXPECT_FALSE(tm->leftPress->isVisible());
    EXPECT_TRUE(tm->rightPress->isVisible());
    EXPECT_EQ(playsOf("Tap Button.mp3"), 1);
    // The same button again: nothing is hit.
    tap(kLeftPress);
    EXPECT_EQ(playsOf("Tap Button.mp3"), 1);
    tap(kRightPress);
    EXPECT_TRUE(tm->leftPress->isVisible());
    EXPECT_FALSE(tm->rightPress->isVisible());
    EXPECT_EQ(playsOf("Tap Button.mp3"), 2);
}

TEST_F(TreadmillTest, AHeldFingerStopsTheDriftAndLiftingItResumesIt) {
    startRun();
    down(kLeftPress);
    advance(1.0);
    EXPECT_FLOAT_EQ(pointerX(), 240);  // pushed 8 over 0.2 s, then still
    up(kLeftPress);
    EXPECT_FLOAT_EQ(pointerX(), 239.5f);
    step(9);
    EXPECT_FLOAT_EQ(pointerX(), 235);  // 0.5 a frame
    advance(1.0);
    EXPECT_FLOAT_EQ(pointerX(), 232);  // never below its start
}

TEST_F(TreadmillTest, ThePointerIsNotPushedFrom574On) {
    startRun();
    // A wide window, so that the run goes on wherever the pointer is.
    tm->rightMarker->stopAllActions();
    tm->rightMarker->setPositionX(700);
    struct {
        float from, to;
    } cases[] = {{574, 574}, {600, 600}, {573.5f, 581.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from);
        putPointer(c.from);
        tm->leftPress->setVisible(true);
        down(kLeftPress);
        advance(0.3);
        EXPECT_FLOAT_EQ(pointerX(), c.to);
        up(kLeftPress);
    }
}

TEST_F(TreadmillTest, PassingX282OnceMakesTheKittenAndTheBeltRunForTheRestOfTheRun) {
    startRun();
    // How long the belt shows one frame, in frames.
    auto beltFrameLength = [this] {
        const std::string first = tm->belt->getFileName();
        int k = 0;
        while (tm->belt->getFileName() == first && k < 60) step(), ++k;
        const std::string second = tm->belt->getFileName();
        int n = 0;
        while (tm->belt->getFileName() == second && n < 60) step(), ++n;
        return n;
    };
    tm->pressing = true;
    putPointer(282);
    step();
    EXPECT_FALSE(tm->speedUpDone);
    EXPECT_FLOAT_EQ(tm->walkingKitten->getTimeScale(), 0.3f);
    EXPECT_NEAR(beltFrameLength(), 12, 1);  // 0.2 s a frame

    putPointer(282.5f);
    step();
    EXPECT_TRUE(tm->speedUpDone);
    EXPECT_FLOAT_EQ(tm->walkingKitten->getTimeScale(), 1.0f);
    EXPECT_NEAR(beltFrameLength(), 6, 1);  // 0.1 s a frame

    // Slower again: she keeps running.
    putPointer(250);
    step(10);
    EXPECT_FLOAT_EQ(tm->walkingKitten->getTimeScale(), 1.0f);
    EXPECT_NEAR(beltFrameLength(), 6, 1);  // 0.1 s a frame
}

}  // namespace
}  // namespace wwtest
