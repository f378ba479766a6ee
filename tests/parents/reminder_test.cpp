// The play-time reminder on the real director: it counts game time in the
// foreground only and starts again when the limit changes; the kitten falls
// asleep only at a quiet moment; asleep, the music stays away even through a
// trip to the background; the gate wakes the game and the count restarts.
// (The nap over a running activity, through the program: play_time.txt.)
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/sprite.h"
#include "parents_fixture.h"
#include "shell/AppShell.h"
#include "shell/Routes.h"
#include "toolkit/GameHelpers.h"

namespace wwtest {
namespace {

using ww::Vec2;

class ReminderTest : public ParentsTest {
protected:
    // The home screen with the reminder set and counting.
    void openWithLimit(int minutes) {
        ParentSettings::setPlayTimeMinutes(minutes);
        openHome();
        PlayTimeReminder::start();
        step();
    }
    // Game time passes in half-second frames, undrawn: long spans of play.
    static void playFor(double seconds) {
        director()->setFrameDrawing(false);
        for (int k = 0; k < int(seconds * 2); ++k) director()->mainLoop(0.5f);
        director()->setFrameDrawing(true);
    }
    static double played() { return PlayTimeReminder::playedSeconds(); }
};

TEST_F(ReminderTest, CountsGameTimeInTheForegroundAndStartsAgainWhenTheLimitChanges) {
    openWithLimit(15);
    playFor(600);
    EXPECT_NEAR(played(), 600, 1);
    AppShell shell;
    shell.applicationDidEnterBackground();
    playFor(600);
    shell.applicationWillEnterForeground();
    EXPECT_NEAR(played(), 600, 1) << "the background does not count";

    ParentSettings::setPlayTimeMinutes(30);
    step();
    EXPECT_LT(played(), 0.1) << "a new limit counts from now";
    playFor(1799);
    EXPECT_FALSE(PlayTimeReminder::isAsleep());
    advance(1.1);
    EXPECT_TRUE(PlayTimeReminder::isAsleep()) << "at 30 minutes";
    ASSERT_NE(nap(), nullptr);
    EXPECT_EQ(runningClass(), "MainScreen") << "over the screen, which stays";

    PlayTimeReminder::wake();
    ParentSettings::setPlayTimeMinutes(0);
    playFor(3600);
    EXPECT_FALSE(PlayTimeReminder::isAsleep()) << "off";
    EXPECT_EQ(played(), 0);
}

struct Busy {
    const char* what;
    double from;  // seconds of play when it begins
    std::function<void(ReminderTest&)> begin, end;
};

TEST_F(ReminderTest, TheKittenFallsAsleepOnlyAtAQuietMoment) {
    const Busy cases[] = {
        {"a finger on the screen", 899, [](ReminderTest&) { down(Vec2(200, 500)); },
         [](ReminderTest&) { up(Vec2(200, 500)); }},
        {"a parent in the corner", 896, [](ReminderTest&) { ASSERT_NE(openCorner(), nullptr); },
         [](ReminderTest&) { keyBack(); }},
        {"a change of screen", 899.5,
         [](ReminderTest&) { goToScene(routes::mapScene(), 1.0f, "map"); },
         [](ReminderTest&) {
             for (int k = 0;
                  k < 300 && (director()->isInTransition() || director()->getNextScene()); ++k)
                 step();
         }},
        {"touches switched off by the screen", 899,
         [](ReminderTest&) { dispatcher()->setEnabled(false); },
         [](ReminderTest&) { dispatcher()->setEnabled(true); }},
        {"a finger lifted while touches are off (a share)", 899,
         [](ReminderTest&) {
             down(Vec2(200, 500));
             dispatcher()->setEnabled(false);
         },
         [](ReminderTest&) {
             up(Vec2(200, 500));
             dispatcher()->setEnabled(true);
         }},
    };
    for (const Busy& b : cases) {
        SCOPED_TRACE(b.what);
        SetUp();
        openWithLimit(15);
        playFor(b.from);
        b.begin(*this);
        for (int k = 0; k < 600 && played() < 900.2; ++k) step();
        ASSERT_GE(played(), 900.2);
        EXPECT_FALSE(PlayTimeReminder::isAsleep()) << "not while it lasts";
        b.end(*this);
        step(2);
        EXPECT_TRUE(PlayTimeReminder::isAsleep()) << "as soon as it is over";
        TearDown();
    }
}

TEST_F(ReminderTest, AsleepTheMusicStaysAwayUntilTheGateAndTheCountStartsAgain) {
    openWithLimit(15);
    playFor(901);
    ASSERT_TRUE(PlayTimeReminder::isAsleep());
    ww::AudioEngine& audio = ww::AudioEngine::shared();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    AppShell shell;  // a trip to the background and back resumes every sound...
    shell.applicationDidEnterBackground();
    shell.applicationWillEnterForeground();
    step();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "...but not while she sleeps";
    EXPECT_EQ(audio.getMusicLevel(), 0.0f);

    keyBack();
    EXPECT_EQ(hostCallCount(ww::HostCall::ActivityInstance), 0) << "the back key is held too";
    holdGate(homeGate(), 3.5);
    EXPECT_TRUE(PlayTimeReminder::isAsleep()) << "the home screen's gate is under the nap";
    holdGate(nap()->gate(), 2.0);
    EXPECT_TRUE(PlayTimeReminder::isAsleep()) << "only a full hold";
    holdGate(nap()->gate(), ParentGate::kHoldSeconds);
    EXPECT_FALSE(PlayTimeReminder::isAsleep());
    EXPECT_EQ(nap(), nullptr);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getMusicLevel(), 1.0f);
    EXPECT_LT(played(), 1) << "another 15 minutes from now";
}

// "Show me" in the corner: the nap at once, for a parent to see.
TEST_F(ReminderTest, TheCornerShowsTheNapAtOnce) {
    openHome();
    PlayTimeReminder::start();
    ParentsCorner* c = openCorner();
    ASSERT_NE(c, nullptr);
    tapOn(c->showMeButton());
    EXPECT_EQ(corner(), nullptr);
    ASSERT_TRUE(PlayTimeReminder::isAsleep());
    advance(3.0);
    EXPECT_EQ(nap()->sleepingKitten()->getOpacity(), 255) << "she has curled up";
    holdGate(nap()->gate(), ParentGate::kHoldSeconds);
    EXPECT_FALSE(PlayTimeReminder::isAsleep());
}

}  // namespace
}  // namespace wwtest
