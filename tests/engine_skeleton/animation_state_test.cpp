// Animation tracks: the set / queue rules the scenes rely on, delays,
// clearing, time scales, events and completion.
#include "engine/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include "fixture.h"

using namespace ww;
using namespace ww::skel;

namespace {

// kit_old: Idle lasts 2 s, Tap 1 s, Wrap 1 s.
class Tracks : public ::testing::Test {
protected:
    // Must stay declared before state and sk: members are built in the order they are declared,
    // and both are made from it.
    std::shared_ptr<const SkeletonData> data = fixture::skeleton("kit_old.json");
    AnimationState state{data};
    Skeleton sk{data};

    // Name of the animation on a track, or "-" for an empty one, so tests can compare without
    // checking for null.
    std::string current(int track = 1) {
        TrackEntry* e = state.getCurrent(track);
        return e ? e->animationName() : "-";
    }
};

TEST_F(Tracks, QueuedEntryStartsWhenTheOneBeforeHasPlayedOnce) {
    struct Case {
        const char* first;
        bool loop;
        float before, after;  // the second entry has not / has started
    } cases[] = {
        {"Tap", false, 0.95f, 1.05f},  // a one-shot: when it ends
        {"Idle", true, 1.95f, 2.05f},  // a loop: after one cycle
    };
    for (const Case& c : cases) {
        // Drops what the previous case left behind, so each case starts on an empty track.
        state.clearTracks();
        state.setAnimation(1, c.first, c.loop);
        // A delay of 0 does not mean at once: the entry waits until the one before has played
        // through.
        TrackEntry* queued = state.addAnimation(1, "Wrap", true, 0);
        ASSERT_TRUE(queued);
        EXPECT_EQ(state.getCurrent(1)->next(), queued);
        state.update(c.before);
        EXPECT_EQ(current(), c.first);
        // Steps on by 0.1 s, across the moment of change. The time left over, such as 1.05 - 1 =
        // 0.05, must go to the new entry, or queued chains would slowly fall behind.
        state.update(c.after - c.before);
        EXPECT_EQ(current(), "Wrap");
        EXPECT_NEAR(state.getCurrent(1)->trackTime(), 0.05f, 1e-4);  // the remainder carries over
        EXPECT_EQ(state.getCurrent(1)->next(), nullptr);
        EXPECT_TRUE(state.getCurrent(1)->loop());
    }
}

TEST_F(Tracks, QueuingOntoALoopMidwayWaitsForTheEndOfItsCycle) {
    state.setAnimation(1, "Idle", true);
    state.update(5.0f);  // two and a half cycles
    // At 5.0 s the 2 s loop is halfway through its third cycle, which ends at 6.0. The entry is
    // therefore still waiting at 5.9 and has started at 6.1.
    state.addAnimation(1, "Tap", false, 0);
    state.update(0.9f);
    EXPECT_EQ(current(), "Idle");
    state.update(0.2f);
    EXPECT_EQ(current(), "Tap");
}

TEST_F(Tracks, AChainPlaysInOrderAndSetReplacesTheQueue) {
    state.setAnimation(1, "Tap", false);
    state.addAnimation(1, "Wrap", false, 0);
    state.addAnimation(1, "Idle", true, 0);
    EXPECT_EQ(state.getCurrent(1)->next()->next()->animationName(), "Idle");
    // Tap ends at 1 s, so Wrap is half a second in; one more second passes its end at 2 s and
    // brings on Idle.
    state.update(1.5f);
    EXPECT_EQ(current(), "Wrap");
    EXPECT_EQ(state.getCurrent(1)->next()->animationName(), "Idle");
    state.update(1.0f);
    EXPECT_EQ(current(), "Idle");
    state.addAnimation(1, "Tap", false, 0);
    // Replaces Idle at once and also discards the Tap queued behind it; the new entry starts from
    // time 0.
    state.setAnimation(1, "Wrap", false);
    EXPECT_EQ(state.getCurrent(1)->next(), nullptr);
    EXPECT_FLOAT_EQ(state.getCurrent(1)->trackTime(), 0);
}

TEST_F(Tracks, AFinishedOneShotStaysCurrentOnItsLastPose) {
    state.setAnimation(1, "Tap", false);
    // Far past the end of the 1 s animation. With nothing queued, the entry is not dropped from
    // its track.
    state.update(5);
    ASSERT_EQ(current(), "Tap");
    EXPECT_TRUE(state.getCurrent(1)->isComplete());
    // Updating moves time alone; the skeleton changes when the state is applied to it.
    state.apply(sk);
    EXPECT_NEAR(sk.findSlot("head")->color.a, 0, 1e-6);  // the last colour key
    EXPECT_EQ(sk.findSlot("head")->attachment, nullptr);
}

TEST_F(Tracks, PositiveDelaysCountFromTheStartOfTheEntryBefore) {
    state.setAnimation(1, "Idle", true);
    // A positive delay is measured from Idle's start and does not wait for its cycle to end: at
    // 0.25 s Idle is still current, at 0.35 s Tap has taken over.
    state.addAnimation(1, "Tap", false, 0.3f);
    state.update(0.25f);
    EXPECT_EQ(current(), "Idle");
    state.update(0.1f);
    EXPECT_EQ(current(), "Tap");

    // On an empty track the entry waits out its delay, showing nothing of it.
    TrackEntry* e = state.addAnimation(2, "Tap", false, 0.5f);
    state.update(0.4f);
    EXPECT_EQ(state.getCurrent(2), e);
    EXPECT_FLOAT_EQ(e->trackTime(), 0);
    // Tap on track 1 also changes the head, so it has to go before the check that the waiting
    // entry on track 2 leaves the head alone.
    state.clearTrack(1);
    state.apply(sk);
    EXPECT_EQ(sk.findSlot("head")->attachment->name, "head");
    state.update(0.2f);
    // 0.4 + 0.2 s have passed since it was added; less the 0.5 s delay, that leaves 0.1 s of play.
    EXPECT_NEAR(e->trackTime(), 0.1f, 1e-5);
    state.apply(sk);
    EXPECT_EQ(sk.findSlot("head")->attachment->name, "head_closed");
}

TEST_F(Tracks, TracksAreIndependentAndHigherTracksApplyLast) {
    state.setAnimation(0, "Idle", true);
    state.setAnimation(1, "Wrap", true);
    // Waits behind Wrap and must not affect the pose yet, as half a second is too early for it to
    // start.
    state.addAnimation(1, "Tap", false, 0);
    state.update(0.5f);
    state.apply(sk);
    // Both key the body's rotation: track 1 (Wrap) wins; Idle still scales the head.
    EXPECT_NEAR(std::remainder(sk.findBone("body")->rotation - 270, 360.f), 0, 1e-3);
    EXPECT_NEAR(sk.findBone("head")->scaleX, 1.5f, 1e-4);
    state.clearTrack(1);
    EXPECT_EQ(current(1), "-");
    EXPECT_EQ(current(0), "Idle");
    // The skeleton is not reset by hand between these calls, so applying must itself take away
    // what the cleared track had set. The body's angle goes to Idle's 135, and then to 90 with no
    // tracks left.
    state.apply(sk);
    EXPECT_NEAR(sk.findBone("body")->rotation, 135, 1e-3);
    EXPECT_EQ(state.activeTracks(), (std::vector<int>{0}));
    state.clearTracks();
    state.apply(sk);
    EXPECT_NEAR(sk.findBone("body")->rotation, 90, 1e-4);  // the setup pose
}

TEST_F(Tracks, TimeScalesOfTheStateAndOfAnEntryMultiply) {
    TrackEntry* e = state.setAnimation(1, "Idle", true);
    state.setTimeScale(2);
    e->setTimeScale(1.5f);
    // 0.1 s times 2 for the state times 1.5 for the entry gives 0.3 s. A state scale of 0 then
    // freezes the track, however long the update.
    state.update(0.1f);
    EXPECT_NEAR(e->trackTime(), 0.3f, 1e-5);
    state.setTimeScale(0);
    state.update(1);
    EXPECT_NEAR(e->trackTime(), 0.3f, 1e-5);
}

TEST_F(Tracks, UnknownAnimationsChangeNothing) {
    state.setAnimation(1, "Idle", true);
    // A failed set must leave the running entry in place, and a failed add must leave nothing in
    // the queue; both tell the caller by returning null.
    EXPECT_EQ(state.setAnimation(1, "Nope", true), nullptr);
    EXPECT_EQ(state.addAnimation(1, "Nope", true, 0), nullptr);
    EXPECT_EQ(current(), "Idle");
    EXPECT_EQ(state.getCurrent(1)->next(), nullptr);
}

TEST_F(Tracks, EventsAndCompletionsReachTheListenerOncePerCycle) {
    std::vector<std::string> seen;
    state.setListener(
        [&](TrackEvent type, TrackEntry* e, const EventData* ev, const Timeline::FiredEvent* f) {
            switch (type) {
                case TrackEvent::Start:
                    seen.push_back("start " + e->animationName());
                    break;
                case TrackEvent::End:
                    seen.push_back("end " + e->animationName());
                    break;
                case TrackEvent::Complete:
                    seen.push_back("complete " + e->animationName());
                    break;
                case TrackEvent::Event:
                    // ev and f are read for this type alone; the other types are described by the
                    // entry.
                    seen.push_back(ev->name + " " + std::to_string(f->intValue));
                    break;
            }
        });
    state.setAnimation(1, "Idle", true);
    state.addAnimation(1, "Tap", false, 0);
    // The updates reach 0.6, 1.6 and 2.1 s. The last one passes the end of Idle's 2 s cycle, so
    // its completion comes first, then its end, then the start of Tap.
    for (float dt : {0.6f, 1.0f, 0.5f}) state.update(dt);
    EXPECT_EQ(seen, (std::vector<std::string>{"start Idle", "step 1", "step 2", "complete Idle",
                                              "end Idle", "start Tap"}));
    seen.clear();
    // Takes Tap from 0.1 to 1.1 s, past its length of 1 s. It completes but does not end, because
    // nothing follows and it stays current.
    state.update(1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"complete Tap"}));
    seen.clear();
    state.update(1.0f);  // a finished one-shot completes once
    EXPECT_TRUE(seen.empty());
}

TEST_F(Tracks, AListenerMayChangeTheTracks) {
    state.setListener(
        [&](TrackEvent type, TrackEntry*, const EventData*, const Timeline::FiredEvent*) {
            // Replaces the entry while the state is still in the middle of updating it.
            if (type == TrackEvent::Complete) state.setAnimation(1, "Wrap", true);
        });
    state.setAnimation(1, "Tap", false);
    state.update(1.2f);
    EXPECT_EQ(current(), "Wrap");
    state.update(0.1f);
    // Wrap starts from 0 although Tap had run over by 0.2 s: an entry set from the listener does
    // not inherit the leftover time as a queued one does.
    EXPECT_NEAR(state.getCurrent(1)->trackTime(), 0.1f, 1e-5);
}

}  // namespace
