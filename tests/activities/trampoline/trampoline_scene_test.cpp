// The trampoline's way in and out: the opening, the start tap, the menu
// button (only while playing), the back key, and the retry that starts a new
// round at once.
#include "broken_route.h"
#include "engine/base/log.h"
#include "engine/scene/event_dispatcher.h"
#include "trampoline_fixture.h"

namespace wwtest {
namespace {

using ww::Vec2;

TEST_F(TrampolineTest, OpensWaitingForTheStartTapWithItsLineAndPrompt) {
    EXPECT_EQ(playsOf("make him jump by tapping on the trampolline.mp3"), 1);
    EXPECT_FALSE(activity->isPlaying());
    EXPECT_EQ(activity->dimmer->getOpacity(), 1);
    EXPECT_GT(activity->startPrompt->getNumberOfRunningActions(), 0) << "the prompt pulses";
    EXPECT_NEAR(activity->jumpDuration, activity->kitten->getAnimationDuration("Jump_Slow"), 1e-6);
    EXPECT_GT(activity->jumpDuration, 0.0f);
    // Taps beside the kitten do not start.
    tap(Vec2(80, 200));
    EXPECT_FALSE(activity->isPlaying());

    start();
    EXPECT_EQ(activity->startPrompt->getScale(), 0);
    EXPECT_EQ(track1(), "Jump_Slow_EB");
    advance(0.2);
    EXPECT_GT(activity->kitten->getNumberOfRunningActions(), 0) << "she bounces";
    EXPECT_GT(activity->marker->getPositionX(), 340) << "the marker swings";
    // Once started, the kitten is no start button any more.
    const int taps = playsOf("Other button.mp3");
    // Gives the dimmer its opening value of 1 again, so that this tap finds it as the start tap
    // did. The unchanged number of button sounds then shows that a started round refuses the tap
    // by itself.
    activity->dimmer->setOpacity(1);
    tap(activity->kitten->getPosition() + Vec2(0, 150));
    EXPECT_EQ(playsOf("Other button.mp3"), taps);
}

TEST_F(TrampolineTest, TheMarkerSwingsBetween210And560) {
    start();
    float lo = 1e9f, hi = -1e9f;
    // At 60 frames a second this makes 132 frames, time enough for the marker to reach both ends.
    // The tolerance of 1 below covers a turning point that falls between two frames.
    for (int f = 0; f < 60 * 2.2; ++f) {
        step();
        lo = std::min(lo, activity->marker->getPositionX());
        hi = std::max(hi, activity->marker->getPositionX());
    }
    EXPECT_NEAR(lo, 210, 1.0f);
    EXPECT_NEAR(hi, 560, 1.0f);
}

TEST_F(TrampolineTest, TheMenuButtonLeavesOnlyWhilePlaying) {
    const Vec2 menu = activity->menuButton->getPosition();
    tap(menu);
    // Longer than the 0.35 s the same tap needs further down, so a missing map means a refused tap
    // and not a late one.
    advance(0.5);
    EXPECT_EQ(screen<LevelScreen>(), nullptr) << "before the start";

    start();
    // At 300 a game tap loses the round, as in the failure tests below. If the menu tap counted as
    // one too, isPlaying() would be false.
    holdMarker(300);
    tap(menu);
    EXPECT_TRUE(activity->isPlaying()) << "the menu tap is no game tap";
    EXPECT_EQ(playsOf("Other button.mp3"), 2);  // the start tap and the menu
    advance(0.35);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
    EXPECT_FALSE(director()->isInTransition()) << "no transition";
}

TEST_F(TrampolineTest, WithoutAMapTheMenuButtonStaysInTheRoundAndWorksAgain) {
    BrokenRoute broken(routes::Route::Map);
    ww::LogCapture log;
    start();
    // The second attempt proves that a failed exit leaves the button usable: the log count must go
    // from 1 to 2, one message for each tap.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        holdMarker(300);
        tap(activity->menuButton->getPosition());
        advance(0.5);
        EXPECT_EQ(screen<Phase6>(), activity);
        EXPECT_EQ(log.count("could not be made"), attempt);
    }
    tapAt(390);
    EXPECT_EQ(activity->jumpProgress, 10) << "the round goes on";
}

TEST_F(TrampolineTest, AfterAFailureTheMenuButtonIsDead) {
    start();
    tapAt(300);
    advance(0.6);
    tap(activity->menuButton->getPosition());
    advance(0.5);
    EXPECT_NE(screen<Phase6>(), nullptr);
}

TEST_F(TrampolineTest, BackKeyComesAfterOneSecondAndRemovesEveryListener) {
    advance(0.8);
    keyBack();
    step(2);
    EXPECT_FALSE(leaving()) << "no back key before 1 s";

    // With the 0.8 s and two frames above this makes about 1.13 s, just past the limit, so the
    // same key must now work.
    advance(0.3);
    start();
    keyBack();
    EXPECT_TRUE(leaving());
    tapAt(390);
    EXPECT_EQ(activity->jumpProgress, 0) << "no touch reaches the trampoline any more";
    advance(1.2);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
}

TEST_F(TrampolineTest, BackKeyDuringTheWinLeavesOnceAndNothingOfTheRoundFollows) {
    advance(1.1);
    start();
    for (int k = 0; k < 9; ++k) goodJump();
    tapAt(390);
    ASSERT_TRUE(activity->hasWon());
    // Just before the cheer would come, while the fade to the map runs.
    advance(activity->jumpDuration + 1.7);
    keyBack();
    // Outlasts both the fade and the moment the cheer was due, so a win sequence still running
    // would have been heard by now.
    advance(3.0);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
    EXPECT_EQ(playsOf("Cat_Happy.mp3"), 0) << "the win went on behind the fade";
}

TEST_F(TrampolineTest, BackKeyWhileRetryIsPressedLeavesForTheMapAndForgetsTheRetry) {
    advance(1.1);
    start();
    tapAt(300);
    advance(0.6);
    tap(activity->retryButton->getPosition());
    // The setting is on from the press itself, before a new scene exists. Without this check the
    // last one could pass with nothing to forget.
    ASSERT_TRUE(retrySetting());
    keyBack();
    advance(1.5);
    EXPECT_NE(screen<LevelScreen>(), nullptr) << "not a new trampoline behind the fade";
    EXPECT_FALSE(retrySetting()) << "the next visit would skip its introduction";
}

TEST_F(TrampolineTest, RetryStartsANewRoundAtOnceWithoutTheIntroduction) {
    start();
    tapAt(300);
    advance(0.6);
    // The button must have come to rest, or the position read in the next line could be one it is
    // only passing through.
    ASSERT_EQ(activity->retryButton->getNumberOfRunningActions(), 0);
    tap(activity->retryButton->getPosition());
    EXPECT_TRUE(retrySetting()) << "written before the new scene";
    EXPECT_EQ(screen<Phase6>(), activity) << "the button presses first";
    advance(0.35);
    // Asks for the running scene anew, because `activity` still points to the lost round; from
    // here on it serves only for the comparison.
    Phase6* next = screen<Phase6>();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, activity);
    EXPECT_FALSE(director()->isInTransition()) << "no transition";
    EXPECT_TRUE(next->isPlaying());
    EXPECT_EQ(next->startPrompt->getScale(), 0);
    EXPECT_EQ(playsOf("make him jump by tapping on the trampolline.mp3"), 1) << "only the first";
    EXPECT_FALSE(retrySetting()) << "false again once the new round has begun";

    // And a plain entry after that has its introduction again.
    director()->replaceScene(Phase6::createScene());
    step(2);
    EXPECT_FALSE(screen<Phase6>()->isPlaying());
    EXPECT_EQ(playsOf("make him jump by tapping on the trampolline.mp3"), 2);
}

}  // namespace
}  // namespace wwtest
