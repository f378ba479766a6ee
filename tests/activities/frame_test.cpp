// The activity frame on a small test activity: the bath's shape (lock, back
// key, praise, idle, checklist, ending) and the other shapes the activities
// ask of it.
#include <algorithm>

#include "activities/HitAreaOverlay.h"
#include "activity_fixture.h"
#include "broken_route.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/input/event_listener.h"
#include "engine/scene/sprite.h"
#include "test_activity.h"
#include "toolkit/CheckList.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/SettingPanel.h"

namespace wwtest {
namespace {

using ww::Vec2;
using Settings = ActivityFrame::Settings;

// Runs the tests on TestActivity, whose behaviour comes from a Settings value in the static
// TestActivity::next. A test that wants another shape changes a copy of model() and hands it to
// restartWith; the others use the activity that SetUp starts.
class FrameTest : public ActivityTest<TestActivity> {
protected:
    std::string area() const override { return "frame"; }
    // The settings must be in place before the base SetUp runs. Since next is static, it would
    // otherwise still hold whatever an earlier test's restartWith put there.
    void SetUp() override {
        TestActivity::next = TestActivity::model();
        ActivityTest<TestActivity>::SetUp();
    }
    // A fresh activity with other values in place of the running one.
    void restartWith(const Settings& s) {
        TestActivity::next = s;
        director()->replaceScene(TestActivity::createScene());
        // Two frames let the scene replacement take effect; screen() is asked for the new activity
        // after that.
        step(2);
        activity = screen<TestActivity>();
        ASSERT_NE(activity, nullptr);
        ww::AudioEngine::shared().clearLog();
    }
    // Counts log entries that have no stop time yet. A sound started before the last clearLog is
    // not in the log and so is not counted.
    static int effectsPlaying() {
        int n = 0;
        for (const auto& r : ww::AudioEngine::shared().effectLog()) n += !r.stop.has_value();
        return n;
    }
};

// ---- the bath's shape ---------------------------------------------------------------------

TEST_F(FrameTest, BackKeyIsDeadForTwoSecondsAndWhileLockedThenLeavesForTheMap) {
    advance(1.5);
    keyBack();
    step(2);
    EXPECT_FALSE(leaving()) << "the back key works before 2 s";

    // The clock is now past 2 s (1.5 + 0.6 and a few frames), so the coming refusal can be due to
    // the 3 s lock alone and not to the opening delay.
    advance(0.6);
    activity->Touch_Method(3);
    keyBack();
    step(2);
    EXPECT_FALSE(leaving()) << "the back key works while input is locked";

    advance(3.1);
    keyBack();
    step(2);
    EXPECT_TRUE(leaving());
    advance(1.2);
    EXPECT_TRUE(onMap());
}

TEST_F(FrameTest, ALaterLockReplacesThePendingUnlockEvenWhenShorter) {
    activity->Touch_Method(3);
    advance(1.0);
    // The second lock is set at 1.0 s and ends at 1.5 s. Input is still off at 1.45 s and back on
    // at 1.55 s; had the first unlock stayed in force, input would be off until 3.0 s.
    activity->Touch_Method(0.5);
    advance(0.45);
    EXPECT_FALSE(dispatcher()->isEnabled());
    advance(0.1);
    EXPECT_TRUE(dispatcher()->isEnabled()) << "the first lock's 3 s still holds";
}

TEST_F(FrameTest, PraiseCutsTheOpeningLineOff) {
    // Just past 1 s, so that the opening line has started. The assertion on its play count makes
    // sure there is a line to cut off.
    advance(1.05);
    const std::string opening = TestActivity::model().openingLine;
    ASSERT_EQ(playsOf(opening), 1);
    EXPECT_TRUE(activity->praise());
    step();
    const auto& log = ww::AudioEngine::shared().effectLog();
    // Starts as false so that a log without the opening line fails the test too. The praise is
    // looked for in the last entry, because it is the latest sound to start.
    bool openingStopped = false;
    for (const auto& r : log)
        if (r.file == opening) openingStopped = r.stop.has_value();
    EXPECT_TRUE(openingStopped);
    const auto& praise = ActivityFrame::standardPraiseLines();
    EXPECT_NE(std::find(praise.begin(), praise.end(), log.back().file), praise.end());
}

TEST_F(FrameTest, RandomIdleSkipsATickWhileTheKittenIsBusy) {
    // Any running action on the kitten counts as busy. This one covers the chance at 10 s and is
    // over before the one at 20 s, so the actions found on her at 20.1 s must come from the random
    // case itself.
    activity->kitten->runAction(ww::DelayTime::create(12));  // a reaction still running
    advance(10.1);
    EXPECT_EQ(activity->kitten->getCurrent(1)->animationName(), "Idle");
    advance(10.0);  // free at 12 s; the next chance is at 20 s
    EXPECT_NE(activity->kitten->getCurrent(1)->animationName(), "Idle");
    EXPECT_GT(activity->kitten->getNumberOfRunningActions(), 0) << "a random case marks her busy";
}

TEST_F(FrameTest, BackKeyClosesTheOpenChecklistOnlyThenLeaves) {
    // Waits until the back key is armed at 2 s; before that, a dead key would look the same as one
    // that refuses to leave.
    advance(2.1);
    tap(Vec2(700, 700));  // the checklist icon
    advance(1.0);
    ASSERT_TRUE(activity->checkList->isPopupOpen());
    keyBack();
    advance(1.0);
    EXPECT_FALSE(activity->checkList->isPopupOpen());
    EXPECT_FALSE(leaving());
    keyBack();
    step(2);
    EXPECT_TRUE(leaving());
}

TEST_F(FrameTest, EndingPlaysTheClosingLineKeepsInputOffAndReturnsToTheMap) {
    const std::string line = TestActivity::model().ending.line;
    // This unlock falls due 0.5 s into the ending, and the checklist's own lock of 1 s is started
    // beside it. Neither may switch input on again, which is why the dispatcher is looked at as
    // late as 2.9 s.
    activity->Touch_Method(0.5);  // an unlock pending when the last task ends
    activity->checkList->Touch_Method(1);
    activity->done = true;
    // One frame is enough for the activity to notice that done is set and to start its ending
    // without a call from the test.
    step();
    EXPECT_TRUE(activity->finished);
    EXPECT_EQ(playsOf(line), 1);
    EXPECT_EQ(activity->endingsShown, 1) << "the burst comes at once";
    advance(2.9);
    EXPECT_FALSE(dispatcher()->isEnabled()) << "input came back during the ending";
    EXPECT_FALSE(onMap());
    advance(1.2);
    EXPECT_TRUE(onMap());
    EXPECT_EQ(playsOf(line), 1) << "the ending runs once";
}

// ---- touches --------------------------------------------------------------------------------

TEST_F(FrameTest, ARefusedTouchHasNoMovesAndNoEnd) {
    activity->refuse = true;
    down(Vec2(300, 300));
    move(Vec2(310, 300));
    up(Vec2(310, 300));
    EXPECT_EQ(activity->began, 1);
    EXPECT_EQ(activity->moved, 0);
    EXPECT_EQ(activity->ended, 0);

    activity->refuse = false;
    down(Vec2(300, 300));
    move(Vec2(310, 300));
    up(Vec2(310, 300));
    // The counters run on from the first touch, so a total of 1 also shows that the refused touch
    // added nothing.
    EXPECT_EQ(activity->moved, 1);
    EXPECT_EQ(activity->ended, 1);
}

// An activity whose lock switches only its own touch listener and whose back
// key listener is made when it is armed (the trampoline's forms).
TEST_F(FrameTest, AnActivityMayLockOnlyItsOwnListener) {
    Settings s = TestActivity::model();
    s.lockScope = ActivityFrame::LockScope::OwnListener;
    s.backKeyForm = ActivityFrame::BackKeyForm::CreatedWhenEnabled;
    s.checkListLevel = 0;
    s.hasPausePanel = false;
    restartWith(s);
    EXPECT_EQ(activity->keyListener.get(), nullptr) << "made only when the back key is armed";
    activity->Touch_Method(1);
    // With this lock scope the dispatcher stays on and just the activity's touch listener goes
    // off, so other listeners still get input during the lock.
    EXPECT_TRUE(dispatcher()->isEnabled());
    EXPECT_FALSE(activity->touchListener->isEnabled());
    // Covers both the unlock at 1 s and the arming of the back key at 2 s, when its listener comes
    // into being.
    advance(2.1);
    EXPECT_TRUE(activity->touchListener->isEnabled());
    ASSERT_NE(activity->keyListener.get(), nullptr);
    EXPECT_TRUE(activity->keyListener->isEnabled());
}

// Leaving with every listener of the game removed (the trampoline's and nose
// care's back key) used to leave the frame pointing at freed listeners; a
// pending unlock and the back-key switch then wrote into them.
TEST_F(FrameTest, LeavingWithEveryListenerRemovedKeepsTheFramesListenersSafe) {
    Settings s = TestActivity::model();
    s.lockScope = ActivityFrame::LockScope::OwnListener;
    s.leaving.removeAllListeners = true;
    restartWith(s);
    advance(2.1);
    keyBack();
    ASSERT_TRUE(leaving());
    activity->Touch_Method(0.2);  // an unlock that comes after the listeners are gone
    activity->EnabledKeyBack();
    advance(0.3);
    EXPECT_TRUE(activity->touchListener->isEnabled());
    advance(1.0);
    EXPECT_TRUE(onMap());
    advance(1.0);
    keyBack();
    EXPECT_TRUE(leaving()) << "the map's own listeners were spared";
}

// With no map to go to, the activity stays, still taking touches, and the
// back key can try again; so it does after the ending.
TEST_F(FrameTest, WithoutAMapTheBackKeyAndTheEndingStayInTheActivity) {
    BrokenRoute broken(routes::Route::Map);
    ww::LogCapture log;
    advance(2.1);
    keyBack();
    EXPECT_FALSE(leaving());
    EXPECT_EQ(log.count("could not be made"), 1);
    tap(Vec2(300, 300));
    EXPECT_EQ(activity->began, 1);

    activity->done = true;
    advance(3.1);
    EXPECT_TRUE(activity->finished);
    EXPECT_FALSE(leaving());
    EXPECT_EQ(log.count("could not be made"), 2);
    keyBack();
    EXPECT_EQ(log.count("could not be made"), 3) << "the back key tried again";
}

// ---- the popup and the ways out -----------------------------------------------------------

TEST_F(FrameTest, TheBackKeyClosesAnOpenPopupOnceItHasOpenedAndLeavesPastOneItDoesNotClose) {
    advance(2.1);
    ww::Node* popup = ww::Node::create();
    activity->addChild(popup);
    int closed = 0;
    activity->popupOpened(popup, [&] {
        ++closed;
        activity->popupClosed();
    });
    EXPECT_EQ(activity->settingPanel->getTag(), ActivityFrame::kOpenPopupTag);
    popup->runAction(ww::DelayTime::create(0.5f));  // still opening
    keyBack();
    step(2);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(leaving()) << "the key went past a popup still opening";
    advance(0.6);
    keyBack();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(activity->isPopupOpen());
    EXPECT_EQ(activity->settingPanel->getTag(), 0);
    step(2);
    EXPECT_FALSE(leaving());

    // One the back key does not close (the health check's eyes): the key leaves.
    activity->popupOpened(popup, nullptr);
    EXPECT_TRUE(activity->isPopupOpen(popup));
    keyBack();
    step(2);
    EXPECT_TRUE(leaving());
}

TEST_F(FrameTest, EveryWayOutRunsTheLeavingHookOnceThereIsSomewhereToGo) {
    EXPECT_EQ(activity->built, 1) << "the hook after the build";
    advance(2.1);
    {
        BrokenRoute broken(routes::Route::Map);
        EXPECT_FALSE(activity->leaveToMap());
        EXPECT_EQ(activity->leavings, 0) << "nowhere to go: nothing of the activity stops";
    }
    // The pause panel's button leaves the frame's way.
    ww::Sprite* button = activity->settingPanel->menuButton();
    tap(activity->convertToNodeSpace(
        activity->settingPanel->convertToWorldSpace(button->getPosition())));
    advance(0.6);
    EXPECT_EQ(activity->leavings, 1);
    EXPECT_TRUE(leaving());

    // A fresh scene of the same activity at once (a replay).
    restartWith(TestActivity::model());
    TestActivity* old = activity;
    ASSERT_TRUE(old->leaveTo(TestActivity::createScene(), 0, "A new round"));
    EXPECT_EQ(old->leavings, 1);
    step(2);
    activity = screen<TestActivity>();
    ASSERT_NE(activity, nullptr);
    EXPECT_NE(activity, old);
}

// The frame's pieces go under the scene's objects at equal z-order, unless
// the activity lays them over it (nose care's arrows pass under a carried tool).
TEST_F(FrameTest, PiecesLaidOverTheSceneAreMadeAfterItInTheirOrder) {
    Settings s = TestActivity::model();
    s.hintZOrders = {0};
    s.checkListZ = 0;
    restartWith(s);
    const auto under = activity->hint(1)->getOrderOfArrival();
    EXPECT_LT(activity->checkList->getOrderOfArrival(), under);
    EXPECT_LT(under, activity->kitten->getOrderOfArrival());

    s.overTheScene = {ActivityFrame::Piece::Hints, ActivityFrame::Piece::CheckList};
    restartWith(s);
    EXPECT_LT(activity->kitten->getOrderOfArrival(), activity->hint(1)->getOrderOfArrival());
    EXPECT_LT(activity->hint(1)->getOrderOfArrival(), activity->checkList->getOrderOfArrival());
    EXPECT_LT(activity->settingPanel->getOrderOfArrival(), activity->kitten->getOrderOfArrival());
}

// ---- the pause panel --------------------------------------------------------------------------

TEST_F(FrameTest, PausePanelHidesWhileDraggedShowsAtTheEndAndIgnoresTouchesUnderAnOwnPopup) {
    advance(2.1);
    ww::Sprite* button = activity->settingPanel->menuButton();
    down(Vec2(300, 300));
    activity->hidePausePanel();
    move(Vec2(310, 300));
    EXPECT_FALSE(button->isVisible());
    up(Vec2(310, 300));
    EXPECT_TRUE(button->isVisible()) << "shown when the touch ends";

    ww::Node* popup = ww::Node::create();
    activity->addChild(popup);
    activity->popupOpened(popup, nullptr);
    const Vec2 at = activity->settingPanel->convertToWorldSpace(button->getPosition());
    director()->queueTouch(ww::TouchPhase::Began, 2, at);
    director()->queueTouch(ww::TouchPhase::Ended, 2, at);
    step();
    advance(0.6);
    EXPECT_FALSE(leaving()) << "the button works over an own popup";
    activity->popupClosed();
    director()->queueTouch(ww::TouchPhase::Began, 2, at);
    director()->queueTouch(ww::TouchPhase::Ended, 2, at);
    step();
    advance(0.6);
    EXPECT_TRUE(leaving());
}

// ---- the debug drawing of hit tests -----------------------------------------------------------

TEST_F(FrameTest, HitTestsAreOutlinedOnlyWithTheDebugDrawingAndOnlyForTheLastTouch) {
    auto overlay = [&]() -> HitAreaOverlay* {
        for (ww::Node* c : activity->getChildren())
            if (auto* o = dynamic_cast<HitAreaOverlay*>(c)) return o;
        return nullptr;
    };
    ww::Node* panel = activity->settingPanel;
    activity->overlaps(activity->kitten, panel);
    activity->containsTouch(activity->kitten);
    EXPECT_EQ(overlay(), nullptr) << "normal play keeps nothing";

    HitAreaOverlay::setEnabled(true);
    activity->overlaps(activity->kitten, panel);
    activity->markHitSpot(Vec2(406, 530));
    ASSERT_NE(overlay(), nullptr);
    EXPECT_GE(overlay()->boxCount(), 2u);
    EXPECT_EQ(overlay()->pointCount(), 1u);
    down(Vec2(300, 300));
    EXPECT_EQ(overlay()->boxCount(), 0u) << "a touch event starts a new set";
    up(Vec2(300, 300));
    HitAreaOverlay::setEnabled(false);
}

// ---- other shapes ---------------------------------------------------------------------------

TEST_F(FrameTest, EndingsOfOtherShapes) {
    struct Case {
        const char* name;
        ActivityFrame::Ending ending;
        // Both times count from the call to finishActivity. A 0 means at once, and the check just
        // before that moment is then skipped.
        double fadeStartsAt;  // seconds after the ending starts
        double burstAt;
        bool soundsStop;
        bool callbacksCancelled;
    };
    ActivityFrame::Ending health;  // every sound stops, no line, no wait, a longer fade
    health.stopAllEffects = true;
    health.delay = 0;
    health.fade = 1.5f;
    ActivityFrame::Ending nose;  // every callback cancelled, a wait, the burst, a short fade
    nose.unscheduleAll = true;
    nose.burstDelay = 4.0f;
    nose.delay = 6.0f;
    nose.fade = 0.5f;
    ActivityFrame::Ending silent;  // the bath's, with no line
    const Case cases[] = {
        {"health check", health, 0, 0, true, false},
        {"nose care", nose, 6.0, 4.0, false, true},
        {"no line", silent, 3.0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = TestActivity::model();
        s.ending = c.ending;
        restartWith(s);
        // Gives the ending a sound to stop or to leave alone. restartWith has just emptied the
        // log, so this is the one entry effectsPlaying can count.
        activity->startToolSound("blower.mp3");
        bool callbackRan = false;
        // The callback writes to a variable of this loop pass, so it must have run or been
        // cancelled before the pass ends. At 0.5 s it is due well within the shortest case, which
        // lasts 1.6 s.
        activity->scheduleOnce([&](float) { callbackRan = true; }, 0.5f, "own");
        const size_t before = ww::AudioEngine::shared().effectLog().size();
        activity->finishActivity();
        activity->finishActivity();  // a second call changes nothing
        const double t0 = now();
        // Advances to a moment given from the ending's start, not by a step, so small overshoots
        // don't add up. For nose care the stops are 3.95, 4.05, 5.95, 6.05, 6.4 and 6.6 s.
        auto at = [&](double t) { advance(t0 + t - now()); };
        EXPECT_EQ(ww::AudioEngine::shared().effectLog().size(), before) << "no closing line";
        EXPECT_EQ(effectsPlaying() == 0, c.soundsStop);
        if (c.burstAt > 0) {
            at(c.burstAt - 0.05);
            EXPECT_EQ(activity->endingsShown, 0);
        }
        at(c.burstAt + 0.05);
        EXPECT_EQ(activity->endingsShown, 1);
        EXPECT_FALSE(dispatcher()->isEnabled());
        // By 2.95 s or 5.95 s the callback due at 0.5 s has had its chance, so a flag still false
        // means it was cancelled. A case that fades at once skips this block.
        if (c.fadeStartsAt > 0) {
            at(c.fadeStartsAt - 0.05);
            EXPECT_FALSE(leaving()) << "the fade started early";
            EXPECT_EQ(callbackRan, !c.callbacksCancelled);
        }
        at(c.fadeStartsAt + 0.05);
        EXPECT_TRUE(leaving());
        at(c.fadeStartsAt + c.ending.fade - 0.1);
        EXPECT_FALSE(onMap()) << "the fade is " << c.ending.fade << " s";
        at(c.fadeStartsAt + c.ending.fade + 0.1);
        EXPECT_TRUE(onMap());
    }
}

TEST_F(FrameTest, AnActivityMayStartItsEndingItself) {
    Settings s = TestActivity::model();
    s.ending.line.clear();
    s.ending.delay = 6.0f;
    s.ending.burstDelay = 2.0f;
    s.ending.stopEffectsOnLeave = true;
    restartWith(s);
    activity->startToolSound("blower.mp3");
    activity->finishActivity();  // the feeding's menu-button sequence
    // At 5.9 s the burst of 2 s has come and the fade of 6 s has not. Unlike stopAllEffects,
    // stopEffectsOnLeave lets the noise run through the wait and silences it when the activity
    // leaves.
    advance(5.9);
    EXPECT_EQ(activity->endingsShown, 1);
    EXPECT_EQ(effectsPlaying(), 1) << "the noise plays on until the fade";
    advance(0.2);
    EXPECT_EQ(effectsPlaying(), 0);
    EXPECT_TRUE(leaving());
}

TEST_F(FrameTest, PraiseOfOtherShapes) {
    const std::vector<std::string> own = {"amazing work.mp3", "good going.mp3",
                                          "ow thats cleaver.mp3"};
    // Its own lines, each time.
    Settings s = TestActivity::model();
    // The same s is carried through the blocks below, so each keeps what the earlier ones set
    // until a field is written again. The restart gives each block an activity with no cool-down
    // running.
    s.praise.lines = own;
    restartWith(s);
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(activity->praise());
        const std::string last = ww::AudioEngine::shared().effectLog().back().file;
        EXPECT_NE(std::find(own.begin(), own.end(), last), own.end()) << last;
    }

    // A cool-down: nothing more for 4 s.
    s.praise.coolDown = 4.0f;
    restartWith(s);
    EXPECT_TRUE(activity->praise());
    advance(3.9);
    EXPECT_FALSE(activity->praise());
    advance(0.2);
    EXPECT_TRUE(activity->praise());

    // An odd draw: about every second chance.
    s.praise.coolDown = 0;
    s.praise.oddGate = true;
    restartWith(s);
    int given = 0;
    // A bool adds 0 or 1. A fair draw gives about 20 of 40 with a spread of about 3, so the limits
    // of 11 to 29 leave room for chance but catch a gate that is stuck open or shut.
    for (int k = 0; k < 40; ++k) given += activity->praise();
    EXPECT_GT(given, 10);
    EXPECT_LT(given, 30);

    // With a 7 s cool-down as well: never twice within 7 s.
    s.praise.coolDown = 7.0f;
    restartWith(s);
    given = 0;
    // Far enough back that the first praise passes the 7 s check. The small tolerance there
    // absorbs rounding in the clock.
    double last = -100;
    for (int k = 0; k < 16; ++k) {
        if (activity->praise()) {
            ++given;
            EXPECT_GE(now() - last, 7.0 - 1e-6);
            last = now();
        }
        advance(1.0);
    }
    // The 16 tries at 0 to 15 s allow at most three praises (0, 7 and 14 s). Two are required, so
    // that at least one gap has really been measured.
    EXPECT_GE(given, 2);

    // Silent entries in the table (the feeding's five lines in twenty): a
    // silent draw says nothing and leaves the line now playing alone.
    s.praise = {};
    s.praise.lines = {"", "great.mp3"};
    restartWith(s);
    int said = 0, silent = 0;
    for (int k = 0; k < 20; ++k) {
        // A fresh line is started on each pass, before the log size is taken. After a silent draw
        // it must still be the last entry and still be playing.
        activity->playVocal("lovely.mp3");
        const auto& log = ww::AudioEngine::shared().effectLog();
        const size_t before = log.size();
        if (activity->praise()) {
            ++said;
            EXPECT_EQ(log.back().file, "great.mp3");
        } else {
            ++silent;
            EXPECT_EQ(log.size(), before);
            EXPECT_FALSE(log.back().stop.has_value()) << "the line before was cut off";
        }
    }
    // Both outcomes have to turn up in the 20 draws, or one branch above would have checked
    // nothing.
    EXPECT_GT(said, 0);
    EXPECT_GT(silent, 0);

    // An empty table differs from a table with empty entries: there is no line to draw at all, and
    // praise must return false without touching the log.
    s.praise.lines.clear();  // an activity without praise
    restartWith(s);
    const size_t before = ww::AudioEngine::shared().effectLog().size();
    EXPECT_FALSE(activity->praise());
    EXPECT_EQ(ww::AudioEngine::shared().effectLog().size(), before);
}

TEST_F(FrameTest, IdleWorkRunsEveryFrame) {
    // Measured as a difference, because frames have already run during set-up.
    const int before = activity->frames;
    step(30);
    EXPECT_EQ(activity->frames - before, 30);
}

TEST_F(FrameTest, LeavingStopsTheLayersActionsOnlyWhereAsked) {
    for (bool stops : {false, true}) {
        SCOPED_TRACE(stops ? "stops" : "keeps");
        Settings s = TestActivity::model();
        s.leaving.stopActions = stops;
        restartWith(s);
        activity->runAction(ww::DelayTime::create(30));
        activity->leaveToMap();
        // No frame passes between leaving and this check, so the 30 s action has to be removed
        // inside leaveToMap itself. The map must be reached in both cases, whether or not the
        // layer's actions were stopped.
        EXPECT_EQ(activity->getNumberOfRunningActions() == 0, stops);
        advance(1.2);
        EXPECT_TRUE(onMap());
    }
}

}  // namespace
}  // namespace wwtest
