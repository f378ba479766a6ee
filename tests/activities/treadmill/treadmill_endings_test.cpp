// How a run ends: won after 21 s, lost too slowly or too fast, the replay,
// the menu button and the back key.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "broken_route.h"
#include "engine/base/log.h"
#include "engine/platform/host_bridge.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/label.h"
#include "recording_host.h"
#include "treadmill_fixture.h"

namespace wwtest {
namespace {

bool loopsStopped() {
    for (const auto& e : ww::AudioEngine::shared().effectLog())
        if (e.loop && !e.stop) return false;
    return true;
}

TEST_F(TreadmillTest, TheSecondsShowZeroToTwentyAndTheTwentyFirstTickWins) {
    startRun();
    EXPECT_EQ(playsOf("Treadmill Machine Run.mp3"), 1);
    EXPECT_EQ(playsOf("Front Cat_Walk.mp3"), 1);
    std::set<std::string> shown;
    while (tm->state == Phase_5::RunState::Running && runTime() < 22) {
        shown.insert(tm->secondsLabel->getString());
        holdInside(1.0 / 60);
    }
    ASSERT_EQ(tm->state, Phase_5::RunState::Succeeded);
    EXPECT_NEAR(runTime(), 21.0, 0.05);
    EXPECT_EQ(shown.size(), 21u);
    EXPECT_TRUE(shown.count("0") && shown.count("20") && !shown.count("21"));

    EXPECT_TRUE(loopsStopped());
    // The opening line and, 3 s into the run, how to play.
    EXPECT_EQ(playsOf("watchout for the top bar to mainain the speed.mp3"), 1);
    EXPECT_EQ(playsOf("to controll the speed press left and right.mp3"), 1);
    EXPECT_EQ(playsOf("Tool Complete.mp3"), 1);
    EXPECT_EQ(playsOf("Cat_Happy.mp3"), 1);
    EXPECT_EQ(
        playsOf("amazing work.mp3") + playsOf("good going.mp3") + playsOf("ow thats cleaver.mp3"),
        1);
    EXPECT_FALSE(tm->walkingKitten->isVisible());
    EXPECT_EQ(standingTrack(), "Happy,Idle");
    EXPECT_FALSE(tm->leftPress->isVisible() || tm->rightPress->isVisible());
    EXPECT_FALSE(tm->replayButton->isVisible());

    advance(2.9);
    EXPECT_NE(screen<Phase_5>(), nullptr);
    advance(0.2);
    EXPECT_TRUE(leaving());
    advance(1.2);
    EXPECT_TRUE(onMap());
}

// Won: the map follows 3 s later, and only once; the back key meanwhile
// used to make a second one.
TEST_F(TreadmillTest, TheBackKeyAfterAWonRunLeavesItToTheEnding) {
    RecordingHost host;
    HostInstalled installed(host);
    startRun();
    while (tm->state == Phase_5::RunState::Running) holdInside(1.0 / 60);
    ASSERT_EQ(tm->state, Phase_5::RunState::Succeeded);
    advance(2.5);  // the fade it starts would still be under way at the ending
    keyBack();
    EXPECT_FALSE(leaving());
    advance(0.6);
    EXPECT_TRUE(leaving());
    advance(1.2);
    EXPECT_TRUE(onMap());
    const auto screens = host.texts(ww::HostCall::SendScreen);
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "Whiskerwell : LevelScreen"), 1);
}

TEST_F(TreadmillTest, DoingNothingFailsWhenTheLeftMarkerPassesThePointer) {
    startRun();
    while (tm->state == Phase_5::RunState::Running && runTime() < 10) step();
    ASSERT_EQ(tm->state, Phase_5::RunState::Failed);
    EXPECT_NEAR(runTime(), 6.7, 0.05);
    EXPECT_TRUE(loopsStopped());
    EXPECT_EQ(playsOf("Tool Entry.mp3"), 1);
    EXPECT_TRUE(tm->dimmer->isVisible());
    EXPECT_FALSE(tm->leftPress->isVisible() || tm->rightPress->isVisible());
    EXPECT_FALSE(tm->walkingKitten->isVisible());
    EXPECT_FLOAT_EQ(tm->standingKitten->getScaleX(), 1);
    EXPECT_EQ(standingTrack(), "After_Walk");
    // The replay button slides in over 1 s.
    EXPECT_TRUE(tm->replayButton->isVisible());
    advance(1.1);
    EXPECT_NEAR(tm->replayButton->getPositionX(), 421, 0.5);
    // The clock goes on ticking but no longer shows it.
    const std::string shown = tm->secondsLabel->getString();
    advance(2.0);
    EXPECT_EQ(tm->secondsLabel->getString(), shown);
    EXPECT_GT(tm->elapsedSeconds, std::stoi(shown));
    // No taps reach the press buttons now.
    tap(kLeftPress);
    EXPECT_EQ(playsOf("Tap Button.mp3"), 0);
}

TEST_F(TreadmillTest, TappingTooFastFailsAtTheRightMarkerAndTheKittenStumbles) {
    startRun();
    for (int k = 0; k < 80 && tm->state == Phase_5::RunState::Running; ++k)
        tap(k % 2 ? kRightPress : kLeftPress);
    ASSERT_EQ(tm->state, Phase_5::RunState::Failed);
    EXPECT_GE(pointerX(), rightX());
    EXPECT_EQ(standingTrack(), "After_Walk2,After_Jump_Step1,After_Jump_Step2");
    EXPECT_TRUE(loopsStopped());
}

TEST_F(TreadmillTest, TheReplayStartsANewRunAtOnceWithoutAFade) {
    startRun();
    while (tm->state == Phase_5::RunState::Running) step();
    advance(1.1);
    Phase_5* failed = tm;
    tap(kReplay);
    EXPECT_EQ(playsOf("Other button.mp3"), 1);
    // Only the treadmill's own listener is locked.
    EXPECT_TRUE(dispatcher()->isEnabled());
    EXPECT_FALSE(failed->touchListener->isEnabled());
    advance(0.3);
    ASSERT_NO_FATAL_FAILURE(followRunningTreadmill());
    EXPECT_NE(tm, failed);
    EXPECT_FALSE(leaving());
    startRun();
    EXPECT_EQ(tm->secondsLabel->getString(), "0");
    EXPECT_FLOAT_EQ(pointerX(), 232);
    EXPECT_TRUE(tm->leftPress->isVisible() && tm->rightPress->isVisible());
    EXPECT_FALSE(tm->replayButton->isVisible() || tm->dimmer->isVisible());
}

// The back key right after the replay or the menu button: the scene is
// already on its way out and goes only where the button sends it, with no
// fade to the map cut short by the new run.
TEST_F(TreadmillTest, TheBackKeyAfterTheReplayOrTheMenuButtonChangesNothing) {
    startRun();
    while (tm->state == Phase_5::RunState::Running) step();
    advance(1.1);
    Phase_5* failed = tm;
    tap(kReplay);
    keyBack();
    step();
    EXPECT_FALSE(leaving());
    advance(0.3);
    ASSERT_NO_FATAL_FAILURE(followRunningTreadmill());
    EXPECT_NE(tm, failed);
    EXPECT_FALSE(leaving());

    startRun();
    holdInside(1.0);
    tap(kMenu);
    keyBack();
    step();
    EXPECT_FALSE(leaving());
    advance(0.3);
    EXPECT_TRUE(leaving());
    advance(1.2);
    EXPECT_TRUE(onMap());
}

TEST_F(TreadmillTest, TheMenuButtonLeavesForTheMapButNotOnceTheRunIsLost) {
    startRun();
    holdInside(2.0);
    tap(kMenu);
    EXPECT_EQ(playsOf("Other button.mp3"), 1);
    EXPECT_TRUE(loopsStopped());
    EXPECT_FALSE(tm->touchListener->isEnabled());
    // The pointer stays where the menu left it: the run has stopped.
    const float x = pointerX();
    advance(0.2);
    EXPECT_FLOAT_EQ(pointerX(), x);
    advance(0.2);
    EXPECT_TRUE(leaving());
    advance(1.2);
    EXPECT_TRUE(onMap());

    // A lost run: the dimmer lies over the menu button and it does nothing.
    SetUp();
    startRun();
    while (tm->state == Phase_5::RunState::Running) step();
    tap(kMenu);
    advance(2.0);
    EXPECT_EQ(playsOf("Other button.mp3"), 0);
    EXPECT_EQ(screen<Phase_5>(), tm);
}

TEST_F(TreadmillTest, WithoutAMapTheMenuButtonStaysAndTheBackKeyTriesAgain) {
    BrokenRoute broken(routes::Route::Map);
    ww::LogCapture log;
    startRun();
    holdInside(2.0);
    tap(kMenu);
    advance(0.5);
    EXPECT_FALSE(leaving());
    EXPECT_EQ(log.count("could not be made"), 1);
    keyBack();
    EXPECT_EQ(log.count("could not be made"), 2);
}

TEST_F(TreadmillTest, TheBackKeyWorksAfterOneSecondAndLeavesForTheMap) {
    advance(0.5);
    keyBack();
    EXPECT_EQ(screen<Phase_5>(), tm);
    advance(0.6);
    keyBack();
    EXPECT_TRUE(leaving());
    EXPECT_TRUE(loopsStopped());
    advance(1.2);
    EXPECT_TRUE(onMap());
}

}  // namespace
}  // namespace wwtest
