// The parents' gentle mode in the three activities with a timing window: the
// same timing misses in the usual window and counts in the wider one, and the
// wider window has edges of its own.
#include "health/health_fixture.h"
#include "shell/ParentSettings.h"
#include "trampoline/trampoline_fixture.h"
#include "treadmill/treadmill_fixture.h"

namespace wwtest {
namespace {

using ww::Vec2;

// ---- the height stop ----------------------------------------------------------------------

struct HeightCase {
    float y;
    bool gentle, counts;
};

TEST_F(HealthTest, GentleModeWidensTheHeightStopToThirtyEitherSideOfTheLine) {
    const HeightCase cases[] = {{460, false, false}, {460, true, true}, {412, true, true},
                                {411, true, false},  {472, true, true}, {473, true, false}};
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "marker at " << c.y << (c.gentle ? ", gentle" : ""));
        SetUp();
        ParentSettings::setGentleMode(c.gentle);
        putUp(Health::HeightBoard);
        carryKittenOn();
        ASSERT_TRUE(health->stopButton->isVisible());
        health->heightMarker->stopAllActions();
        health->heightMarker->setPosition(149, c.y);
        untilInput();
        tap(health->stopButton->getPosition());
        advance(3.5);
        EXPECT_EQ(health->done[Health::HeightBoard], c.counts);
        EXPECT_EQ(health->stopButton->isVisible(), !c.counts);
        TearDown();
    }
}

// ---- the trampoline's good zone -------------------------------------------------------------

struct ZoneCase {
    float x;
    bool gentle;
    Phase6::TapZone zone;
};

TEST_F(TrampolineTest, GentleModeWidensTheGoodZoneByFortyEitherSide) {
    using Zone = Phase6::TapZone;
    const ZoneCase cases[] = {{320, false, Zone::Early},  {320, true, Zone::Good},
                              {470, false, Zone::Late},   {470, true, Zone::Good},
                              {293, true, Zone::Good},    {292.9f, true, Zone::Early},
                              {489.9f, true, Zone::Good}, {490, true, Zone::Late}};
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "marker at " << c.x << (c.gentle ? ", gentle" : ""));
        SetUp();
        ParentSettings::setGentleMode(c.gentle);
        start();
        tapAt(c.x);
        EXPECT_EQ(activity->jumpProgress, c.zone == Zone::Good ? 10 : 0);
        EXPECT_EQ(activity->isPlaying(), c.zone == Zone::Good);
        advance(activity->jumpDuration + 0.6);
        EXPECT_EQ(activity->brokenFront->isVisible(), c.zone == Zone::Late);
        TearDown();
    }
}

// ---- the treadmill's speed window -----------------------------------------------------------

// A whole run with the pointer held 15 behind the left marker (a finger
// down, no drift): over at once in the usual window, won in the gentle one.
TEST_F(TreadmillTest, GentleModeLetsARunTrailingTheWindowBeWon) {
    for (bool gentle : {false, true}) {
        SCOPED_TRACE(gentle ? "gentle" : "usual");
        SetUp();
        ParentSettings::setGentleMode(gentle);
        startRun();
        for (int k = 0; k < 22 * 60 && tm->state == Phase_5::RunState::Running; ++k) {
            tm->pressing = true;
            putPointer(leftX() - 15);
            step();
        }
        EXPECT_EQ(tm->state, gentle ? Phase_5::RunState::Succeeded : Phase_5::RunState::Failed);
        EXPECT_LT(runTime(), gentle ? 22 : 0.1);
        TearDown();
    }
}

struct SlackCase {
    float offset;  // from the marker, outwards
    bool onLeftMarker, gentle, keepsRunning;
};

// The markers stand still at 6 s into the run: the left at 202, the right at 460.
TEST_F(TreadmillTest, GentleModeLetsThePointerStrayThirtyPastEitherMarker) {
    const SlackCase cases[] = {{20, false, false, false},  {20, false, true, true},
                               {29.5f, false, true, true}, {30, false, true, false},
                               {29.5f, true, true, true},  {30, true, true, false}};
    for (const SlackCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.offset << " past the " << (c.onLeftMarker ? "left" : "right") << " marker"
                     << (c.gentle ? ", gentle" : ""));
        SetUp();
        ParentSettings::setGentleMode(c.gentle);
        startRun();
        holdInside(6.0);
        putPointer(c.onLeftMarker ? leftX() - c.offset : rightX() + c.offset);
        step();
        EXPECT_EQ(tm->state == Phase_5::RunState::Running, c.keepsRunning);
        if (!c.keepsRunning) {
            // Too slow or too fast, as in the usual window.
            if (c.onLeftMarker)
                EXPECT_EQ(standingTrack(), "After_Walk");
            else
                EXPECT_EQ(standingTrack().rfind("After_Walk2,", 0), 0u) << standingTrack();
        }
        TearDown();
    }
}

}  // namespace
}  // namespace wwtest
