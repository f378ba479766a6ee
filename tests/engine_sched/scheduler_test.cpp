// Timers: when callbacks run, key replacement, safe unscheduling, and time
// that stands still for nodes that are not running or are paused.
#include "engine_fixture.h"

namespace ww::test {
namespace {

class Timers : public NodeOnSceneTest {};

// Arguments of one schedule call and the frames it should run on, at 60 frames a second. repeat
// counts the calls after the first, so 2 means three calls; an interval of 0 means every frame.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<unsigned> frames;  // frames on which the callback runs
};

// Its name, so that the test names stay the same from one build to the next.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerTable : public Timers, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTable, RunsOnTheExpectedFrames) {
    const TimerCase& c = GetParam();
    std::vector<unsigned> seen;
    node->schedule([&](float) { seen.push_back(frame()); }, c.interval, c.repeat, c.delay, "t");
    // Runs well past the last expected call, at frame 120, so that a timer which fails to stop is
    // caught too.
    frames(200);
    EXPECT_EQ(seen, c.frames);
}

// With a delay, the first call comes when the delay is over and the interval counts from there:
// 1.0 s is frame 60, then 90 and 120. Without a delay, the first call waits one whole interval:
// frames 60 and 120. With neither, it runs on frame 1.
INSTANTIATE_TEST_SUITE_P(
    Schedules, TimerTable,
    ::testing::Values(TimerCase{"once_after_half_a_second", 0, 0, 0.5f, {30}},
                      TimerCase{"once_with_no_delay_runs_next_frame", 0, 0, 0, {1}},
                      TimerCase{"delay_then_interval_three_calls", 0.5f, 2, 1.0f, {60, 90, 120}},
                      TimerCase{"interval_without_delay", 1.0f, 1, 0, {60, 120}},
                      TimerCase{"every_frame_four_times", 0, 3, 0, {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timers, DelayZeroRunsOnTheNextFrameNeverInsideTheCall) {
    std::vector<unsigned> seen;
    node->scheduleOnce(
        [&](float) {
            seen.push_back(frame());
            // The outer timer runs on frame 15 (0.25 * 60). The inner one has no delay, yet must
            // wait for frame 16, even though timers are being run at this very moment.
            node->scheduleOnce([&](float) { seen.push_back(frame()); }, 0, "inner");
            EXPECT_EQ(seen.size(), 1u);  // not run from inside scheduleOnce
        },
        0.25f, "outer");
    frames(30);
    EXPECT_EQ(seen, (std::vector<unsigned>{15, 16}));
}

TEST_F(Timers, SchedulingAKeyAgainReplacesThePendingTimer) {
    std::vector<std::string> seen;
    node->scheduleOnce([&](float) { seen.push_back("3s"); }, 3.0f, "lock");
    frames(10);
    node->scheduleOnce([&](float) { seen.push_back("0.5s"); }, 0.5f, "lock");
    // Four seconds, longer than the 3 s of the first timer, so it would show up here if it were
    // still pending.
    frames(240);
    EXPECT_EQ(seen, (std::vector<std::string>{"0.5s"}));
    // A one-shot gives up its key after running.
    EXPECT_FALSE(node->isScheduled("lock"));
}

TEST_F(Timers, UnschedulingInsideACallbackIsSafe) {
    Node* other = Node::create();
    Node* third = Node::create();
    scene->addChild(other);
    scene->addChild(third);
    int self = 0, victim = 0, everything = 0;
    node->schedule(
        [&](float) {
            // Stops itself from inside its third call; the count must stay at 3 for the rest of
            // the 40 frames.
            if (++self == 3) node->unschedule("self");
        },
        "self");
    // Due in the same frame as the victim, and run before it.
    node->schedule([&](float) { other->unscheduleAllCallbacks(); }, 0.1f, "killer");
    // Both timers are due after 0.1 s, so this one is taken away during the very frame in which it
    // should run, and must not run even once.
    other->schedule([&](float) { ++victim; }, 0.1f, "victim");
    third->schedule(
        [&](float) {
            if (++everything == 2) third->unscheduleAllCallbacks();
        },
        "all");
    // Falls under the removal made on the second frame. It would be due on frame 30, within the 40
    // run, and would raise the count above 2.
    third->schedule([&](float) { ++everything; }, 0.5f, "later");
    frames(40);
    EXPECT_EQ(self, 3);
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(everything, 2);
    EXPECT_FALSE(other->isScheduled("victim"));
}

// Counts its updates and adds up their frame times, so a test can check both how often update ran
// and how much time it was given.
class Ticker : public Node {
public:
    static Ticker* create() { return makeAutoreleased<Ticker>(); }
    void update(float dt) override {
        ++ticks;
        total += dt;
    }
    int ticks = 0;
    float total = 0;
};

TEST_F(Timers, UpdateRunsEveryFrameWithTheFrameTime) {
    Ticker* t = Ticker::create();
    scene->addChild(t);
    t->scheduleUpdate();
    frames(30);
    EXPECT_EQ(t->ticks, 30);
    // Thirty frames of 1/60 s add up to half a second, give or take float rounding.
    EXPECT_NEAR(t->total, 0.5f, 1e-4f);
    t->unscheduleUpdate();
    frames(5);
    EXPECT_EQ(t->ticks, 30);
}

TEST_F(Timers, TimeStandsStillForNodesNotRunningOrPaused) {
    Node* loose = Node::create();
    RefPtr<Node> keep(loose);
    int fired = 0;
    loose->scheduleOnce([&](float) { ++fired; }, 0.5f, "t");
    // A whole second passes while the node is outside the scene, twice the timer's delay, and none
    // of it may count: after joining, the timer still needs its full 30 frames.
    frames(60);
    EXPECT_EQ(fired, 0);
    scene->addChild(loose);
    frames(29);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);

    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    frames(5);
    node->pause();
    frames(5);
    EXPECT_EQ(ticks, 5);
    node->resume();
    // Pausing the director holds back all timers, even those of a node that was just resumed. Of
    // the 20 frames in this part, just the first and last five tick.
    director()->pause();
    frames(5);
    EXPECT_EQ(ticks, 5);
    director()->resume();
    frames(5);
    EXPECT_EQ(ticks, 10);
}

TEST_F(Timers, TheSchedulerKeepsItsTargetAlive) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->schedule([&](float) { ++fired; }, "t");
    // Our own reference, released at the end. With the parent gone, anything above 1 shows that
    // someone else holds the node too.
    n->retain();
    // Without cleanup the timer stays scheduled, so the scheduler must go on holding the node.
    n->removeFromParentAndCleanup(false);  // not running now, but still held
    EXPECT_GE(n->getReferenceCount(), 2u);
    n->unscheduleAllCallbacks();
    // The count is checked after a frame has passed, by which time the scheduler must have let go
    // and only our reference is left.
    frames(1);
    EXPECT_EQ(n->getReferenceCount(), 1u);
    n->release();
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace ww::test
