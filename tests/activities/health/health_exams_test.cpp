// Each examination through real touches: where it counts, how it finishes,
// and the slips a child makes on the way.
#include <algorithm>

#include "engine/scene/event_dispatcher.h"
#include "engine/scene/label.h"
#include "engine/scene/render_target.h"
#include "health_fixture.h"
#include "toolkit/SettingPanel.h"

namespace wwtest {
namespace {

using ww::Vec2;

// ---- height ------------------------------------------------------------------------------

class HeightStop : public HealthTest, public ::testing::WithParamInterface<float> {};

// The marker's middle must be on the line (442) within 430..450 when the stop is pressed.
TEST_P(HeightStop, CountsOnlyOnTheLine) {
    const float y = GetParam();
    const bool good = y >= 430 && y <= 450;
    putUp(Health::HeightBoard);
    carryKittenOn();
    ASSERT_TRUE(health->stopButton->isVisible());
    ASSERT_EQ(health->kitten->getPosition(), Vec2(550, 400));
    // The marker normally keeps moving, so its actions are stopped before it is placed; otherwise
    // the time spent in untilInput() would carry it off y and the tap would measure another
    // height.
    health->heightMarker->stopAllActions();
    health->heightMarker->setPosition(149, y);
    untilInput();
    tap(health->stopButton->getPosition());

    if (!good) {
        // A miss: the marker starts again from the top, touches rest for a second.
        EXPECT_NEAR(health->heightMarker->getPositionY(), 513, 3);
        EXPECT_GT(health->heightMarker->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(health->stopButton->isVisible());
        EXPECT_FALSE(touchesOn());
        advance(1.05);
        EXPECT_TRUE(touchesOn());
        // A good stop is done by 3.1 s after the tap (1.1 + 2.0 below). Still not done after 4.05
        // s (1.05 + 3.0), the miss has given no result at all, rather than a late one.
        advance(3.0);
        EXPECT_FALSE(health->done[Health::HeightBoard]);
        return;
    }
    EXPECT_EQ(health->heightMarker->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(health->stopButton->isVisible());
    // The good stop's timeline, counted from the tap: card at full size by 1.1 s, exam done and
    // ticked by 3.1 s, board gone, kitten home and icon back by 3.5 s.
    advance(1.1);
    EXPECT_FLOAT_EQ(health->heightCard->getScaleX(), 1.0f);
    EXPECT_EQ(health->heightText->getString(), "13.7''");
    advance(2.0);
    EXPECT_TRUE(health->done[Health::HeightBoard]);
    EXPECT_TRUE(ticked(Health::HeightBoard));
    advance(0.4);
    EXPECT_FALSE(health->heightBoard->isVisible());
    EXPECT_EQ(health->kitten->getPosition(), Vec2(487, 70));
    EXPECT_TRUE(health->toolPanel.tools[Health::HeightBoard].icon->isVisible());
}

// 430 and 450 sit on the inclusive ends and must count; 429 and 451 lie one unit outside and must
// miss. A strict comparison, or a range one unit wider, would fail here.
INSTANTIATE_TEST_SUITE_P(MarkerY, HeightStop, ::testing::Values(429.f, 430.f, 442.f, 450.f, 451.f));

// A drop away from the board must undo the whole lift: position, mirrored scale and the held tag
// (1 in the hand, 0 out of it). She must also stay liftable, which the second carry proves by
// bringing her onto the board.
TEST_F(HealthTest, KittenLetGoAwayFromTheBoardGoesHomeAndCanBeLiftedAgain) {
    putUp(Health::HeightBoard);
    untilInput();
    down(Vec2(450, 350));
    EXPECT_EQ(health->kitten->getTag(), 1);
    move(Vec2(300, 300));
    up(Vec2(300, 300));
    EXPECT_EQ(health->kitten->getPosition(), Vec2(487, 70));
    EXPECT_FLOAT_EQ(health->kitten->getScaleX(), -1.2f);
    EXPECT_EQ(health->kitten->getTag(), 0);
    EXPECT_TRUE(health->kittenLiftable);
    carryKittenOn();
    EXPECT_EQ(health->kitten->getPosition(), Vec2(550, 400));
    EXPECT_TRUE(health->stopButton->isVisible());
}

// ---- weight -------------------------------------------------------------------------------

TEST_F(HealthTest, WeightSaysHowHeavyBeforeThePraise) {
    putUp(Health::WeighingMachine);
    carryKittenOn();
    // Both later checks count from here: 1.6 + 2.45 puts the spoken line within 4.05 s of the
    // landing, with the kitten already home but no praise or tick yet; another 2.05 s brings
    // those.
    const double landed = now();
    EXPECT_EQ(health->kitten->getPosition(), Vec2(550, 430));
    EXPECT_FALSE(touchesOn());  // 5 s for the card and the result
    advance(1.6);
    EXPECT_FLOAT_EQ(health->weightCard->getScaleX(), 1.0f);
    EXPECT_EQ(health->weightText->getString(), "68lb");
    advance(2.45);
    ASSERT_EQ(startsSince("ha ha so heavy.mp3", landed), 1);
    EXPECT_EQ(health->kitten->getPosition(), Vec2(487, 70));
    EXPECT_EQ(praisesSince(landed), 0);
    EXPECT_FALSE(ticked(Health::WeighingMachine));
    const double heavy = now();
    advance(2.05);
    EXPECT_EQ(praisesSince(heavy), 1);
    EXPECT_TRUE(ticked(Health::WeighingMachine));
    EXPECT_TRUE(health->done[Health::WeighingMachine]);
    // The line was heard to its end: it had finished when the praise began.
    double heavyEnd = 0, praiseStart = 0;
    const auto& lines = ActivityFrame::standardPraiseLines();
    for (const auto& e : ww::AudioEngine::shared().effectLog()) {
        // A line with no recorded stop counts as ending at 1e9, later than any praise, so the
        // comparison below fails instead of passing on a missing end.
        if (e.file == "ha ha so heavy.mp3") heavyEnd = e.stop.value_or(1e9);
        if (e.start >= heavy && std::find(lines.begin(), lines.end(), e.file) != lines.end())
            praiseStart = e.start;
    }
    EXPECT_LE(heavyEnd, praiseStart + 1e-3);
    EXPECT_FALSE(health->weighingMachine->isVisible());
}

// Choosing another exam's tool while this one is up must cancel it fully. The kitten goes home and
// the machine's icon returns at once, while the machine itself needs up to 0.35 s to leave, hence
// the wait before its visibility and position are checked.
TEST_F(HealthTest, TakingTheBoardSendsTheMachineAwayAndTheKittenHome) {
    putUp(Health::WeighingMachine);
    untilInput();
    down(Vec2(450, 350));
    move(Vec2(500, 300));  // carried, not yet on the machine
    up(Vec2(500, 300));
    ASSERT_TRUE(health->weighingMachine->isVisible());
    pick(Health::HeightBoard);
    EXPECT_TRUE(health->toolPanel.tools[Health::WeighingMachine].icon->isVisible());
    EXPECT_EQ(health->kitten->getPosition(), Vec2(487, 70));
    EXPECT_FALSE(health->kittenLiftable);
    advance(0.35);
    EXPECT_FALSE(health->weighingMachine->isVisible());
    EXPECT_EQ(health->weighingMachine->getPosition(), Vec2(543, 636));
    EXPECT_TRUE(health->toolPanel.tools[Health::HeightBoard].hand->isVisible());
}

// ---- the long locks of height and weight ---------------------------------------------------

// A good height stop and a weight landing hold the clinic's touches for 5 s,
// so that no tool is taken before the result (a board taken early leaves her
// unliftable); the back key stays alive meanwhile.
class ExamLock : public HealthTest, public ::testing::WithParamInterface<int> {
protected:
    // The kitten stands on the board (and the marker is stopped on the line)
    // or on the machine: the lock starts.
    void finishOnIt(int exam) {
        // Leaves the test at the start of the long lock. The machine locks as soon as the kitten
        // lands; the board needs the extra tap, with the marker held still at 442 so that the stop
        // is a good one.
        putUp(exam);
        carryKittenOn();
        if (exam == Health::HeightBoard) {
            health->heightMarker->stopAllActions();
            health->heightMarker->setPosition(149, 442);
            untilInput();
            tap(health->stopButton->getPosition());
        }
        ASSERT_FALSE(touchesOn());
    }
};

TEST_P(ExamLock, HoldsTheClinicsTouchesForFiveSecondsUntilTheResult) {
    const int exam = GetParam();
    const int other = exam == Health::HeightBoard ? Health::WeighingMachine : Health::HeightBoard;
    finishOnIt(exam);
    const double locked = now();
    // Times are measured from the start of the lock, so whatever time a tap takes does not add up:
    // after the tap at 1.5 s the next advance covers only what is left until 4.5 s. The tool's
    // entry sound stands for a tool being taken.
    for (double at : {1.5, 4.5}) {
        advance(locked + at - now());
        tap(Health::toolHome(other));
        EXPECT_EQ(startsSince("Tool Entry & Exit 4.mp3", locked), 0) << "a tool taken at " << at;
    }
    advance(locked + 5.05 - now());
    EXPECT_TRUE(touchesOn());
    putUp(other);
    EXPECT_TRUE(health->kittenLiftable);
    carryKittenOn();
    EXPECT_EQ(health->kitten->getTag(), 0) << "she stands on the " << other;
    EXPECT_FALSE(health->kittenLiftable);
    // The first exam's result may still be on its way when the second begins, so its done flag and
    // tick are checked only now: starting the other exam must not lose them.
    advance(1.0);
    EXPECT_TRUE(health->done[exam]);
    EXPECT_TRUE(ticked(exam));
}

TEST_P(ExamLock, LeavesTheBackKeyAlive) {
    finishOnIt(GetParam());
    advance(1.0);
    keyBack();
    EXPECT_TRUE(leaving());
}

// The lambda names the cases "height" and "weight" in the test output in place of their index.
INSTANTIATE_TEST_SUITE_P(HeightAndWeight, ExamLock,
                         ::testing::Values(int(Health::HeightBoard), int(Health::WeighingMachine)),
                         [](const auto& info) {
                             return std::string(info.param == Health::HeightBoard ? "height"
                                                                                  : "weight");
                         });

// ---- temperature and heartbeat -------------------------------------------------------------

TEST_F(HealthTest, ThermometerLiftedEarlyStillGivesItsResult) {
    // Lifting early hides the card but does not cancel the exam. The tick falls between 1.9 and
    // 2.1 s after the lift, which is 2.9 to 3.1 s after the mouth was reached, so it keeps to the
    // time of contact and not of release.
    pick(Health::Thermometer);
    move(Vec2(300, 400));
    move(atMouth());
    EXPECT_FLOAT_EQ(health->temperatureCard->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(health->hangingMeat->getScaleX(), 1.0f);
    advance(1.0);
    const double lifted = now();
    up(atMouth());
    EXPECT_FLOAT_EQ(health->temperatureCard->getScaleX(), 0.0f);
    EXPECT_FALSE(ticked(Health::Thermometer));
    advance(1.9);
    EXPECT_FALSE(ticked(Health::Thermometer));
    advance(0.2);
    EXPECT_TRUE(ticked(Health::Thermometer));
    EXPECT_EQ(startsSince("Number finely Done.mp3", lifted), 1);
    EXPECT_EQ(praisesSince(lifted), 1);
}

TEST_F(HealthTest, ThermometerAwayFromTheMouthShowsNoCard) {
    pick(Health::Thermometer);
    move(Vec2(300, 400));
    move(atMouth() + Vec2(0, 60));
    // Longer than the roughly 3 s a thermometer at the mouth needs, so a result that was merely
    // pending would have shown.
    advance(3.5);
    EXPECT_FLOAT_EQ(health->temperatureCard->getScaleX(), 0.0f);
    EXPECT_FALSE(health->done[Health::Thermometer]);
}

TEST_F(HealthTest, StethoscopeLiftedEarlyGivesNoHeartbeatHeldGivesOne) {
    // Unlike the thermometer, the stethoscope must be held. Lifted at 2.5 s it gives nothing even
    // 5.5 s after contact, and the second try starts from zero and needs its own full 3 s.
    pick(Health::Stethoscope);
    move(Vec2(300, 200));
    move(onChest());
    EXPECT_FLOAT_EQ(health->heartbeatCard->getScaleX(), 1.0f);
    advance(2.5);
    up(onChest());
    advance(3.0);
    EXPECT_FALSE(health->done[Health::Stethoscope]);
    EXPECT_FLOAT_EQ(health->heartbeatCard->getScaleX(), 0.0f);

    pick(Health::Stethoscope);
    move(Vec2(300, 200));
    move(onChest());
    advance(3.05);
    EXPECT_TRUE(health->done[Health::Stethoscope]);
    EXPECT_TRUE(ticked(Health::Stethoscope));
    EXPECT_EQ(health->toolPanel.tools[Health::Stethoscope].icon->getTag(), 0);
    // No release was sent in this second try: finishing the exam parks the tool by itself while
    // the finger is still down.
    EXPECT_EQ(health->toolPanel.tools[Health::Stethoscope].hand->getPosition(),
              ActivityFrame::kParked);
}

// ---- eyes ------------------------------------------------------------------------------------

TEST_F(HealthTest, OneEyeTreatedClosesWithoutATick) {
    openEye(Health::LeftEye);
    ASSERT_TRUE(health->eyePopupOpen(Health::LeftEye));
    EXPECT_EQ(health->settingPanel->getTag(), ActivityFrame::kOpenPopupTag);
    EXPECT_EQ(health->checkList->icon->getPosition(), Vec2(1200, 570));
    const double t = now();
    dropInto(Health::LeftEye);
    // The offset runs through 0, 1 and 2 so that successive moves differ while staying over the
    // eye; the repeats must not treat it or close the popup more than once.
    for (int k = 0; k < 20; ++k) move(dropperOver(Health::LeftEye) + Vec2(k % 3, 0));
    advance(3.7);
    up(dropperOver(Health::LeftEye));
    EXPECT_FALSE(health->eyePopupOpen(Health::LeftEye));
    EXPECT_FLOAT_EQ(health->eyePopups[Health::LeftEye]->getScaleX(), 0.0f);
    EXPECT_TRUE(health->eyeTreated[Health::LeftEye]);
    EXPECT_FALSE(health->redParts[Health::LeftEye]->isVisible());
    EXPECT_FALSE(ticked(Health::EyeDrops));
    EXPECT_EQ(praisesSince(t), 0);
    EXPECT_EQ(health->settingPanel->getTag(), 0);
    EXPECT_EQ(health->checkList->icon->getPosition(), Vec2(700, 570));

    // Taken again, only the other eye's arrow shows.
    advance(0.5);
    pick(Health::EyeDrops);
    step();
    // A position of (10000, 10000) keeps an arrow out of view. The left eye is already treated, so
    // its hint stays there and only the right eye's is brought in.
    EXPECT_EQ(health->hint(1)->arrow->getPosition(), Vec2(10000, 10000));
    EXPECT_NE(health->hint(2)->arrow->getPosition(), Vec2(10000, 10000));
}

// However many moves the drop lands on, each opening closes once and the
// eyes are praised once.
TEST_F(HealthTest, BothEyesTickOncePraiseOnce) {
    openEye(Health::RightEye);
    dropInto(Health::RightEye);
    for (int k = 0; k < 30; ++k) move(dropperOver(Health::RightEye) + Vec2(k % 2, 0));
    advance(3.7);
    up(dropperOver(Health::RightEye));
    advance(0.5);
    openEye(Health::LeftEye);
    // Taken after the second eye opens, so the single praise counted below belongs to that eye;
    // the test above covers the first eye closing without one.
    const double t = now();
    dropInto(Health::LeftEye);
    for (int k = 0; k < 30; ++k) move(dropperOver(Health::LeftEye) + Vec2(k % 2, 0));
    advance(3.7);
    EXPECT_TRUE(ticked(Health::EyeDrops));
    EXPECT_TRUE(health->done[Health::EyeDrops]);
    EXPECT_EQ(praisesSince(t), 1);
}

// ---- x-ray -------------------------------------------------------------------------------------

TEST_F(HealthTest, XrayProgressSurvivesAReleaseAndTheFiftiethMoveFinishes) {
    pick(Health::Xray);
    move(Vec2(400, 400));  // left of her body: not counted
    EXPECT_EQ(health->xrayProgress, 0);
    sweep(30);
    EXPECT_EQ(health->xrayProgress, 30);
    EXPECT_TRUE(health->xrayDrawing);
    EXPECT_TRUE(health->xrayPicture->isVisible());
    EXPECT_TRUE(health->xrayCopy->isVisible());
    release(Vec2(520, 400));
    EXPECT_EQ(health->xrayProgress, 30);
    EXPECT_FALSE(health->xrayDrawing);
    EXPECT_FALSE(health->xrayPicture->isVisible());
    // Put away, the empty copy is not blended over the whole room each frame.
    EXPECT_FALSE(health->xrayCopy->isVisible());
    EXPECT_EQ(health->toolPanel.tools[Health::Xray].hand->getPosition(), ActivityFrame::kParked);
    EXPECT_FLOAT_EQ(health->getScene()->getScaleY(), 1.0f);

    // Progress carries over from the first sweep: 30 + 19 = 49, one short of the end, so the next
    // counted move must finish the exam.
    pick(Health::Xray);
    sweep(19);
    EXPECT_FALSE(health->done[Health::Xray]);
    move(Vec2(600, 400));  // the fiftieth, the finger still down
    EXPECT_TRUE(health->done[Health::Xray]);
    EXPECT_TRUE(ticked(Health::Xray));
    // A release keeps the count, but finishing clears it. No release is sent here, so the drawing
    // and the frame must also be put away by the finish itself.
    EXPECT_EQ(health->xrayProgress, 0);
    EXPECT_EQ(health->toolPanel.tools[Health::Xray].icon->getTag(), 0);
    EXPECT_FALSE(health->xrayDrawing);
    EXPECT_EQ(health->xrayFrame->getPosition(), Vec2(1132, 612));
    EXPECT_FLOAT_EQ(health->checkList->getPositionX(), 0.0f);
}

}  // namespace
}  // namespace wwtest
