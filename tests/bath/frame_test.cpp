// The activity frame, seen through the bath (its model) and through a small
// activity whose lock switches only its own listener.
#include "bath_fixture.h"
#include "engine/actions/action_interval.h"
#include "engine/input/event_listener.h"

namespace wwtest {
namespace {

using ww::Vec2;

// A queued next scene counts as well as a running transition, so a test can ask a few frames after
// the key, before the map is on screen.
bool leaving() {
    ww::Director* d = ww::Director::getInstance();
    return d->getNextScene() != nullptr || d->isInTransition();
}

TEST_F(BathTest, BackKeyIsDeadForTwoSecondsAndWhileLockedThenLeavesForTheMap) {
    advance(1.5);
    keyBack();
    step(2);
    EXPECT_FALSE(leaving()) << "the back key works before 2 s";

    advance(0.6);
    // About 2.15 s have passed by now (93 + 36 frames), so the 2 s delay is over and the lock
    // alone can stop this key.
    bath->Touch_Method(3);
    keyBack();
    step(2);
    EXPECT_FALSE(leaving()) << "the back key works while input is locked";

    // The 3 frames since the lock plus these 186 outlast its 180.
    advance(3.1);
    keyBack();
    step(2);
    EXPECT_TRUE(leaving());
    advance(1.2);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
}

TEST_F(BathTest, ALaterLockReplacesThePendingUnlockEvenWhenShorter) {
    bath->Touch_Method(3);
    advance(1.0);
    bath->Touch_Method(0.5);
    // 27 frames are short of the second lock's 30, and 6 more pass it. At 1.55 s in all, the first
    // lock's 3 s would still have input off.
    advance(0.45);
    EXPECT_FALSE(dispatcher()->isEnabled());
    advance(0.1);
    EXPECT_TRUE(dispatcher()->isEnabled()) << "the first lock's 3 s still holds";
}

TEST_F(BathTest, PraiseCutsTheOpeningLineOff) {
    advance(1.05);
    const std::string opening = "oh what a mess use all the tools to cleaning him up.mp3";
    ASSERT_EQ(playsOf(opening), 1);
    bath->AppreciationVocal();
    // One frame, so that the line is seen to be cut and not to have run out by itself.
    step();
    const auto& log = ww::AudioEngine::shared().effectLog();
    bool openingStopped = false;
    for (const auto& r : log)
        if (r.file == opening) openingStopped = r.stop.has_value();
    EXPECT_TRUE(openingStopped);
    const auto& praise = ActivityFrame::standardPraiseLines();
    // Which praise is spoken may vary, so the newest log entry is looked up in the whole list.
    EXPECT_NE(std::find(praise.begin(), praise.end(), log.back().file), praise.end());
}

TEST_F(BathTest, RandomIdleSkipsATickWhileTheKittenIsBusy) {
    // Any running action on the kitten counts as busy, so a plain delay stands in for a reaction
    // and makes the tick at 10 s pass her by.
    bath->kitten->runAction(ww::DelayTime::create(12));  // a reaction still running
    advance(10.1);
    EXPECT_EQ(track1(), "Idle");
    advance(10.0);  // free at 12 s; the next chance is at 20 s
    EXPECT_NE(track1(), "Idle");
    EXPECT_GT(bath->kitten->getNumberOfRunningActions(), 0) << "a random case marks her busy";
}

TEST_F(BathTest, BackKeyClosesTheOpenChecklistOnlyThenLeaves) {
    advance(2.1);
    tap(Vec2(700, 700));  // the checklist icon
    advance(1.0);
    ASSERT_TRUE(bath->checkList->isPopupOpen());
    keyBack();
    advance(1.0);
    EXPECT_FALSE(bath->checkList->isPopupOpen());
    // One press must do one thing: closing the popup may not also start the way to the map.
    EXPECT_FALSE(leaving());
    keyBack();
    step(2);
    EXPECT_TRUE(leaving());
}

TEST_F(BathTest, EndingPlaysTheClosingLineKeepsInputOffAndReturnsToTheMap) {
    bath->Touch_Method(0.5);  // an unlock pending when the last task ends
    bath->checkList->Touch_Method(1);
    // Sets the flags directly instead of playing the tasks; the next frame finds them all done and
    // starts the ending.
    bath->taskDone.fill(true);
    step();
    EXPECT_TRUE(bath->finished);
    EXPECT_EQ(playsOf("You were of great help,Thank you so much.mp3"), 1);
    // Well past the 0.5 s and 1 s of the two locks above, so an unlock left over from either would
    // show here.
    advance(2.9);
    EXPECT_FALSE(dispatcher()->isEnabled()) << "input came back during the ending";
    EXPECT_EQ(screen<LevelScreen>(), nullptr);
    advance(1.2);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
    EXPECT_EQ(playsOf("You were of great help,Thank you so much.mp3"), 1) << "the ending runs once";
}

// An activity whose lock switches only its own touch listener and whose back
// key listener is made when it is armed (the trampoline's forms).
class OwnListenerActivity : public ActivityFrame {
public:
    static Settings values() {
        Settings s = bathSettings();
        s.className = "OwnListenerActivity";
        s.lockScope = LockScope::OwnListener;
        s.backKeyForm = BackKeyForm::CreatedWhenEnabled;
        s.checkListLevel = 0;
        s.hasPausePanel = false;
        return s;
    }
    // values() has to be static, because it runs before the base class is constructed.
    OwnListenerActivity() : ActivityFrame(values()) {}
    static OwnListenerActivity* create() { return ww::makeAutoreleased<OwnListenerActivity>(); }
    bool buildScene() override { return true; }
};

TEST_F(BathTest, AnActivityMayLockOnlyItsOwnListener) {
    director()->replaceScene(makeActivityScene<OwnListenerActivity>());
    step();
    auto* other = screen<OwnListenerActivity>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->keyListener, nullptr) << "made only when the back key is armed";
    other->Touch_Method(1);
    EXPECT_TRUE(dispatcher()->isEnabled());
    EXPECT_FALSE(other->touchListener->isEnabled());
    // Covers both the 1 s lock and the 2 s before the back key is armed.
    advance(2.1);
    EXPECT_TRUE(other->touchListener->isEnabled());
    ASSERT_NE(other->keyListener, nullptr);
    EXPECT_TRUE(other->keyListener->isEnabled());
}

}  // namespace
}  // namespace wwtest
