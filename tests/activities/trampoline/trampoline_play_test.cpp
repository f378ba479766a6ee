// The game: which tap does what at the good zone's edges, ten good leaps win
// and nine do not, no stacking of leaps, the two failures, praise and the
// kitten's animation queue.
#include "trampoline_fixture.h"

namespace wwtest {
namespace {

using ww::Vec2;

// One tap: where the marker is held and what should come of it. The test derives its expectations
// from `what`.
struct ZoneCase {
    float x;
    const char* what;  // "good", "early" or "late"
};

// Its case, so that the test names stay the same from one build to the next.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.what << " at " << c.x;
}

class TrampolineZoneTest : public TrampolineTest, public ::testing::WithParamInterface<ZoneCase> {};

// The zone runs from 333 (included) to 450 (excluded).
TEST_P(TrampolineZoneTest, TheMarkerDecidesTheTap) {
    const ZoneCase c = GetParam();
    start();
    tapAt(c.x);
    const std::string what = c.what;
    EXPECT_EQ(activity->jumpProgress, what == "good" ? 10 : 0);
    EXPECT_EQ(activity->isPlaying(), what == "good");
    // Only a good tap sets the high jump tag. A late one also leaps, as the sound below shows, but
    // keeps the tag of a kitten who may jump.
    EXPECT_EQ(activity->kitten->getTag(),
              what == "good" ? Phase6::kHighJumpTag : Phase6::kMayJumpTag);
    EXPECT_EQ(playsOf("Tap Jump.mp3"), what == "early" ? 0 : 1);
    // The leap's length brings the landing, where a late tap breaks the trampoline; the extra 0.6
    // s lets the retry button arrive at x = 384.
    advance(activity->jumpDuration + 0.6);
    EXPECT_EQ(activity->trampoline->isVisible(), what != "late");
    EXPECT_EQ(activity->brokenFront->isVisible(), what == "late");
    EXPECT_EQ(activity->retryButton->getPositionX() == 384, what != "good");
}

// 332.9 and 449.9 sit a tenth of a point below the two edges, 333 and 450 exactly on them; 210 and
// 560 lie far out on either side.
INSTANTIATE_TEST_SUITE_P(Edges, TrampolineZoneTest,
                         ::testing::Values(ZoneCase{332.9f, "early"}, ZoneCase{333, "good"},
                                           ZoneCase{449.9f, "good"}, ZoneCase{450, "late"},
                                           ZoneCase{210, "early"}, ZoneCase{560, "late"}),
                         [](const auto& info) {
                             // Test names may not hold a decimal point, so x is multiplied by ten
                             // and cut to a whole number: 333 gives "good_at_3330".
                             return std::string(info.param.what) + "_at_" +
                                    std::to_string(int(info.param.x * 10));
                         });

TEST_F(TrampolineTest, TenGoodLeapsWinAndNineDoNot) {
    start();
    for (int k = 0; k < 9; ++k) goodJump();
    EXPECT_EQ(activity->jumpProgress, 90);
    EXPECT_FALSE(activity->hasWon());
    EXPECT_TRUE(activity->isPlaying());
    // Time enough for a win set off wrongly by the ninth leap to be heard.
    advance(3.5);
    EXPECT_EQ(playsOf("Tool Complete.mp3"), 0);
    EXPECT_NEAR(activity->progressFill->getPercentage(), 90, 0.01);

    // The win is decided at the tap, before she lands: 90 + 10 = 100. The further tap must not
    // carry the progress to 110.
    tapAt(390);
    EXPECT_TRUE(activity->hasWon());
    EXPECT_FALSE(activity->isPlaying()) << "no more play after the tenth";
    tapAt(390);
    EXPECT_EQ(activity->jumpProgress, 100);

    advance(activity->jumpDuration + 0.05);
    EXPECT_EQ(playsOf("Tool Complete.mp3"), 1);
    EXPECT_TRUE(activity->successParticles->isActive());
    // Praise for an earlier leap may have played this same file, so the closing cheer is measured
    // as one more than the count so far.
    const int cheers = playsOf("wow you are doing fine.mp3");  // also a praise line
    advance(2.0);
    EXPECT_EQ(playsOf("wow you are doing fine.mp3"), cheers + 1);
    EXPECT_EQ(playsOf("Cat_Happy.mp3"), 1);
    EXPECT_EQ(track1(), "Happy");
    EXPECT_EQ(screen<Phase6>(), activity);
    // Counted from just after the landing: still on this screen at 2 s, fading at 3 s, on the map
    // at 4.1 s.
    advance(1.0);
    EXPECT_TRUE(director()->isInTransition()) << "a round fade to the map";
    advance(1.1);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
}

TEST_F(TrampolineTest, EveryTapDuringAHighJumpIsRefused) {
    start();
    tapAt(390);
    // One x from each zone. Outside a leap, 300 and 500 would end the round, so play going on
    // shows that the tap was dropped before its zone counted.
    for (float x : {390.0f, 300.0f, 500.0f}) {
        tapAt(x);
        EXPECT_EQ(activity->jumpProgress, 10) << x;
        EXPECT_TRUE(activity->isPlaying()) << x;
    }
    advance(activity->jumpDuration);
    EXPECT_EQ(activity->kitten->getTag(), Phase6::kMayJumpTag);
    EXPECT_EQ(playsOf("Tap Jump_Land.mp3"), 1);
    tapAt(390);
    EXPECT_EQ(activity->jumpProgress, 20);
}

TEST_F(TrampolineTest, AfterTheFirstLeapSheOnlyLeapsAndTheMarkerWaitsForTheLanding) {
    start();
    advance(1.0);
    // Set directly and not through tapAt(), which would stop the swing and leave the marker
    // nothing to resume after the leap.
    activity->marker->setPositionX(390);  // keeps swinging from here
    tapLawn();
    const float held = activity->marker->getPositionX();
    advance(activity->jumpDuration - 0.2);
    EXPECT_EQ(activity->marker->getPositionX(), held) << "the marker waits during the leap";
    advance(0.2);
    EXPECT_NE(activity->marker->getPositionX(), held) << "and swings on before she lands";
    advance(0.1);
    EXPECT_EQ(activity->kitten->getNumberOfRunningActions(), 0) << "no bounce loop any more";
    EXPECT_EQ(activity->kitten->getPosition(), Vec2(389, 302));
    EXPECT_EQ(activity->trampoline->getNumberOfRunningActions(), 0);
}

TEST_F(TrampolineTest, AnEarlyTapGivesUpAndBringsTheRetryButton) {
    start();
    // 300 is short of the zone's lower edge at 333.
    tapAt(300);
    EXPECT_FALSE(activity->isPlaying());
    EXPECT_EQ(activity->marker->getNumberOfRunningActions(), 0);
    EXPECT_EQ(track1(), "After_Walk");
    EXPECT_EQ(playsOf("Tool Entry.mp3"), 1);
    EXPECT_EQ(activity->kitten->getNumberOfRunningActions(), 0) << "the bounce ends";
    advance(0.55);
    EXPECT_EQ(activity->dimmer->getOpacity(), 255);
    EXPECT_EQ(activity->retryButton->getPosition(), Vec2(384, 365));
    EXPECT_TRUE(activity->trampoline->isVisible());
    advance(3.0);
    EXPECT_EQ(track1(), "After_Walk") << "she keeps panting";
    // A late tap now changes nothing.
    tapAt(500);
    EXPECT_FALSE(activity->brokenFront->isVisible());
}

TEST_F(TrampolineTest, ALateTapBreaksTheTrampolineWhereverTheMarkerSwingsMeanwhile) {
    start();
    // tapAt() would stop the marker, and this test needs it to travel on during the leap. After
    // 0.4 s it must still be at 450 or beyond, or the tap would not be a late one.
    advance(0.4);  // the marker starts its swing from 560
    tapLawn();
    const float atTap = activity->marker->getPositionX();
    ASSERT_GE(atTap, 450);
    EXPECT_FALSE(activity->isPlaying());
    EXPECT_EQ(playsOf("Tap Jump.mp3"), 1);
    // A tenth of a second before the landing nothing is broken yet, though the marker has left the
    // late zone. The outcome therefore hangs on where it stood at the tap.
    advance(activity->jumpDuration - 0.1);
    EXPECT_EQ(playsOf("Trampoline Break.mp3"), 0);
    EXPECT_LT(activity->marker->getPositionX(), 450)
        << "by now the marker is in the good zone or left";
    EXPECT_TRUE(activity->trampoline->isVisible());
    // Now 0.05 s past the landing, where the break, the bump and the end of the swing come
    // together.
    advance(0.15);
    EXPECT_EQ(playsOf("Trampoline Break.mp3"), 1);
    EXPECT_EQ(track1(), "After_Jump_Step1");
    EXPECT_FALSE(activity->trampoline->isVisible());
    EXPECT_TRUE(activity->brokenBack->isVisible());
    EXPECT_TRUE(activity->brokenFront->isVisible());
    EXPECT_EQ(activity->marker->getNumberOfRunningActions(), 0);
    EXPECT_EQ(playsOf("Tool Entry.mp3"), 1);
    advance(1.5);
    EXPECT_EQ(track1(), "After_Jump_Step2") << "a dazed sit after the bump";
    EXPECT_EQ(activity->retryButton->getPosition(), Vec2(384, 365));
}

TEST_F(TrampolineTest, PraiseComesOnLandingAtMostOnceInFourSeconds) {
    start();
    goodJump();
    EXPECT_EQ(praises(), 1);
    goodJump();
    goodJump();
    EXPECT_EQ(praises(), 1) << "within the four quiet seconds";
    // Together with the leaps themselves, this wait puts the fourth landing more than four seconds
    // after the first praise.
    advance(2.5);
    goodJump();
    EXPECT_EQ(praises(), 2);
}

// The winning leap lands while the win is on its way: no praise beside
// "Tool Complete.mp3", only the closing cheer.
TEST_F(TrampolineTest, TheWinningLandingIsNotPraised) {
    start();
    for (int k = 0; k < 9; ++k) goodJump();
    // With praise due again, its absence at the tenth landing can only come from the win and not
    // from the quiet time.
    advance(4.1);  // the praise's quiet time is over
    const int before = praises();
    tapAt(390);
    advance(activity->jumpDuration + 0.1);
    // Ten landing sounds prove that the winning leap did land, so a praise had its chance to play.
    EXPECT_EQ(playsOf("Tap Jump_Land.mp3"), 10);
    EXPECT_EQ(playsOf("Tool Complete.mp3"), 1);
    EXPECT_EQ(praises(), before);
    advance(2.0);
    EXPECT_EQ(praises(), before + 1) << "the cheer as it ends";
}

TEST_F(TrampolineTest, TheKittensQueueIsRefilledFromThePlaylist) {
    // Waiting: the idle playlist, round and round.
    EXPECT_EQ(track1(), "Idle");
    advance(5);
    const std::string now = track1();
    EXPECT_TRUE(now == "Idle" || now == "Idle_EB") << now;
    // An entry queued behind the current one shows that the queue has been refilled and will not
    // run dry when this animation ends.
    ASSERT_NE(activity->kitten->getCurrent(1)->next(), nullptr);
    // Playing: the jump playlist.
    start();
    // Either of the two jump animations may be on after five seconds, so both are accepted; an
    // idle one would mean the playlist was not switched.
    advance(5);
    const std::string jumping = track1();
    EXPECT_TRUE(jumping == "Jump_Slow" || jumping == "Jump_Slow_EB") << jumping;
}

}  // namespace
}  // namespace wwtest
