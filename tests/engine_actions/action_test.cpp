// Action timing: what happens on which frame, and that every action lands
// exactly on its end value.
#include <functional>

#include "engine_fixture.h"

namespace ww::test {
namespace {

// Runs actions on nodes of a test scene and steps the scene by whole frames, then compares
// positions, opacity, scale, call-back frames and running-action counts with values worked out by
// hand. The sums rest on 60 frames to a second, so 0.25 s is 15 frames and 0.5 s is 30. Checks
// part way through a motion allow a small tolerance, while most end values are compared exactly,
// so rounding left over from interpolation fails a test. The Easing tests reuse the same fixture,
// once per curve, and Recording is a hand-written action that reports the time values it is given.
class Actions : public NodeOnSceneTest {};

// The action already moves on its first frame: 60 units in 60 frames gives x = 1 after one. It
// must then leave the running count on the same frame that it reaches x = 60.
TEST_F(Actions, IntervalActionEndsOnTheFrameItsTimeIsUp) {
    node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3f);  // t = elapsed / duration from the first frame
    // 1 + 58 = 59 frames, so x should be about 59 with the action still counted as running.
    frames(58);
    EXPECT_LT(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, SequenceFiresInstantStepsInTheFrameTheStepBeforeEnds) {
    std::vector<std::pair<unsigned, Vec2>> calls;
    // Reads the position at the moment of the call, so each entry shows what the step before had
    // left behind, not where the node ends up.
    auto mark = [&] { calls.push_back({frame(), node->getPosition()}); };
    // 0.5 s puts both first marks on frame 30. The move and the delay add 15 frames each, which
    // puts the last mark on frame 60.
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(30, 0)), CallFunc::create(mark),
                                     CallFunc::create(mark), MoveBy::create(0.25f, Vec2(0, 10)),
                                     DelayTime::create(0.25f), CallFunc::create(mark), nullptr));
    // Ten frames more than the sequence needs, so a call-back fired a second time would show in
    // the count.
    frames(70);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, 30u);
    EXPECT_EQ(calls[0].second, Vec2(30, 0));
    EXPECT_EQ(calls[1].first, 30u);
    EXPECT_EQ(calls[2].first, 60u);
    EXPECT_EQ(calls[2].second, Vec2(30, 10));
}

TEST_F(Actions, SequenceStepsStartWhenReachedAndTimeIsNotLost) {
    // Two 0.3 s moves: the second starts from where the first ended.
    node->runAction(
        Sequence::create(MoveBy::create(0.3f, Vec2(100, 0)), MoveTo::create(0.3f, Vec2(100, 50))));
    frames(18);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(100, 0), 1e-3f));
    // Half of the second move: 9 of its 18 frames, so y = 50 * 0.5 = 25.
    frames(9);
    EXPECT_NEAR(node->getPositionY(), 25, 1e-3f);
    frames(9);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, SpawnRunsPartsTogetherAndLastsAsLongAsTheLongest) {
    node->runAction(
        Spawn::create(MoveTo::create(1, Vec2(50, 50)), FadeTo::create(0.5f, 100), nullptr));
    // The fade is over after 30 frames while the move is half way, 50 * 30 / 60 = 25. The spawn
    // counts as one running action until its longest part ends.
    frames(30);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, RepeatRunsItsRoundsBackToBackThenStops) {
    std::vector<unsigned> rounds;
    node->runAction(
        Repeat::create(Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)),
                                        CallFunc::create([&] { rounds.push_back(frame()); })),
                       3));
    // A fourth round would end on frame 60, so running this far proves that the repeat stops after
    // three.
    frames(60);
    EXPECT_EQ(rounds, (std::vector<unsigned>{15, 30, 45}));
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, RepeatForeverAndNearlyForeverKeepTheirPeriod) {
    // The marker swing: move to 560, then 0.8 s left and 0.8 s right, again and again.
    node->setPosition(300, 200);
    // The count is the largest 32-bit unsigned value. Its rounds must keep following one another
    // just as RepeatForever's do, and the sequence must still be running at the end.
    node->runAction(
        Sequence::create(MoveTo::create(0.4f, Vec2(560, 200)),
                         Repeat::create(Sequence::create(MoveBy::create(0.8f, Vec2(-350, 0)),
                                                         MoveBy::create(0.8f, Vec2(350, 0))),
                                        4294967295u)));
    Node* pulse = Node::create();
    scene->addChild(pulse);
    pulse->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0.5f, 1))));
    frames(24 + 96 * 10);  // 0.4 s + ten periods of 1.6 s
    EXPECT_NEAR(node->getPositionX(), 560, 1e-2f);
    // 984 frames are 16.4 s, so the pulse is 0.4 s into its 17th round. That is 0.8 of the way
    // from 1 to 0.8: 1 - 0.2 * 0.8 = 0.84.
    EXPECT_NEAR(pulse->getScale(), 0.84f, 1e-4f);  // 0.4 s into a 1 s pulse
    // 0.8 s more: the node has made one full swing left, 560 - 350 = 210, and the pulse is 0.2 s
    // into a round, 1 - 0.2 * 0.4 = 0.92.
    frames(48);
    EXPECT_NEAR(node->getPositionX(), 210, 1e-2f);
    EXPECT_NEAR(pulse->getScale(), 0.92f, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    EXPECT_EQ(pulse->getNumberOfRunningActions(), 1);
}

using EaseFactory = std::function<ActionInterval*(ActionInterval*)>;
struct EaseCase {
    const char* name;
    // Wraps the action it is given in the curve under test, so one test body can serve every
    // curve.
    EaseFactory make;
};

// Its name, so that the test names stay the same from one build to the next.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class Easing : public Actions, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Easing, ReachesTheEndValuesExactly) {
    // Start and end values are fractions that floats cannot hold exactly. Adding a rounded
    // difference to the start could miss the target by a last bit, and the exact comparisons below
    // would catch it.
    node->setPosition(0.1f, 0.3f);
    node->setScale(0.37f);
    node->runAction(GetParam().make(MoveTo::create(0.5f, Vec2(123.4f, 567.8f))));
    node->runAction(GetParam().make(ScaleTo::create(0.5f, 0.8f, 1.3f)));
    // A whole sequence eased, as the tap effect does.
    Node* other = Node::create();
    scene->addChild(other);
    // The turn has no length and sits at the very end, 0.25 + 0.25 + 0 s, so it happens only if
    // the eased time carries the sequence through its last step.
    other->runAction(GetParam().make(Sequence::create(
        ScaleTo::create(0.25f, 1.2f), ScaleTo::create(0.25f, 1.0f), RotateTo::create(0, 7))));
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(123.4f, 567.8f));
    EXPECT_EQ(node->getScaleX(), 0.8f);
    EXPECT_EQ(node->getScaleY(), 1.3f);
    EXPECT_EQ(other->getScale(), 1.0f);
    EXPECT_EQ(other->getRotation(), 7.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// The class name serves twice: as text for the test's name and as the type whose create wraps the
// action.
#define EASE(T)                                                                \
    EaseCase {                                                                 \
#T, [](ActionInterval * a) -> ActionInterval* { return T::create(a); } \
    }
INSTANTIATE_TEST_SUITE_P(AllCurves, Easing,
                         ::testing::Values(EASE(EaseBackIn), EASE(EaseBackOut), EASE(EaseBackInOut),
                                           EASE(EaseBounceIn), EASE(EaseBounceOut),
                                           EASE(EaseBounceInOut), EASE(EaseSineIn),
                                           EASE(EaseSineOut), EASE(EaseSineInOut),
                                           EASE(EaseExponentialIn), EASE(EaseExponentialOut),
                                           EASE(EaseExponentialInOut), EASE(EaseElasticIn),
                                           EASE(EaseElasticOut), EASE(EaseElasticInOut),
                                           EASE(EaseIn), EASE(EaseOut), EASE(EaseInOut)),
                         [](const auto& info) { return std::string(info.param.name); });
#undef EASE

TEST_F(Actions, BackOutOvershootsBeforeSettling) {
    float most = 0;
    node->runAction(EaseBackOut::create(MoveTo::create(0.5f, Vec2(100, 0))));
    // Steps one frame at a time because the overshoot shows only on the way; at frame 30 the node
    // is back at exactly 100.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        most = std::max(most, node->getPositionX());
    }
    EXPECT_GT(most, 105);
    EXPECT_EQ(node->getPositionX(), 100);
}

TEST_F(Actions, JumpsAndBezierCurvesEndExactlyOnTheirTargets) {
    Node* jumper = Node::create();
    Node* curve = Node::create();
    Node* relative = Node::create();
    for (Node* n : {jumper, curve, relative}) {
        scene->addChild(n);
        n->setPosition(17.3f, 41.1f);
    }
    jumper->runAction(JumpTo::create(0.5f, Vec2(300.7f, 200.9f), 80, 3));
    // The first point of the config is the end of the curve and the other two are its control
    // points, as the check on the final position shows.
    curve->runAction(BezierTo::create(0.5f, BezierConfig{{412.5f, 99.9f}, {0, 600}, {700, 600}}));
    // Here the points are offsets from the start, so the node ends at its start plus (100, 0).
    relative->runAction(BezierBy::create(0.5f, BezierConfig{{100, 0}, {0, 100}, {100, 100}}));
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highest = std::max(highest, jumper->getPositionY());
    }
    // The third hop peaks on frame 25, 5/6 of the way: the straight line is then at about 174,
    // plus 80 makes 254, well over the 240.9 asked for.
    EXPECT_GT(highest, 200.9f + 40);  // it did jump
    EXPECT_EQ(jumper->getPosition(), Vec2(300.7f, 200.9f));
    EXPECT_EQ(curve->getPosition(), Vec2(412.5f, 99.9f));
    EXPECT_EQ(relative->getPosition(), Vec2(17.3f, 41.1f) + Vec2(100, 0));
}

// Both actions change the same position in the same frames. Each has to add its own share; if one
// wrote an absolute position from its own start, the other's movement would be lost.
TEST_F(Actions, JumpInPlaceAddsToAMoveRunningAtTheSameTime) {
    node->runAction(JumpBy::create(1, Vec2(0, 0), 80, 1));
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    // Half way through a single hop is its top, so y is the full height of 80 while the move has x
    // at 50.
    EXPECT_NEAR(node->getPositionY(), 80, 1e-3f);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3f);
}

TEST_F(Actions, RotationsFadesAndTintsLandOnTheirTargets) {
    node->setRotation(350);
    node->runAction(RotateTo::create(0.5f, 10));  // the short way, through 360
    Node* spin = Node::create();
    scene->addChild(spin);
    // A relative turn keeps its full amount: -725 is neither shortened nor wrapped into one
    // circle.
    spin->runAction(RotateBy::create(0.5f, -725));
    // Opacity is 0 on frame 15 and would be back at 255 on frame 30, but the fade of no length
    // runs in that same frame and leaves 150.
    node->runAction(
        Sequence::create(FadeOut::create(0.25f), FadeIn::create(0.25f), FadeTo::create(0, 150)));
    node->runAction(TintTo::create(0.5f, 64, 147, 255));
    frames(15);
    // From 350 the short way to 10 is 20 degrees forward, so half way is 360. The end must read
    // 10, not 370.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(15);
    EXPECT_EQ(node->getRotation(), 10);
    EXPECT_EQ(spin->getRotation(), -725);
    EXPECT_EQ(node->getOpacity(), 150);
    EXPECT_EQ(node->getColor(), (Color3B{64, 147, 255}));
}

TEST_F(Actions, InstantActionsActInTheirFrame) {
    Sprite* s = Sprite::create();
    scene->addChild(s);
    s->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f),
                                  Place::create(Vec2(5, 6)), FlipX::create(true), Show::create(),
                                  ToggleVisibility::create(), nullptr));
    frames(1);
    EXPECT_FALSE(s->isVisible());
    // The delay of 0.1 s is 6 frames, and 1 + 5 reaches its end. All the instant steps after it
    // run in that one frame.
    frames(5);
    EXPECT_EQ(s->getPosition(), Vec2(5, 6));
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_FALSE(s->isVisible());  // shown, then toggled in the same frame
}

TEST_F(Actions, FrameAnimationShowsEachFrameForItsTimeAndCanRestoreTheFirstImage) {
    // The idle image is 4 by 4 and the others 8 by 8, so the size check below shows that restoring
    // the image brings its size back too.
    Sprite* s = Sprite::createWithTexture(solidTexture(4, 4, "belt idle.png"));
    scene->addChild(s);
    RefPtr<Animation> anim(Animation::create());  // kept for the second run below
    for (const char* f : {"belt 1.png", "belt 2.png", "belt 3.png"})
        anim->addSpriteFrame(SpriteFrame::createWithTexture(solidTexture(8, 8, f)));
    anim->setDelayPerUnit(0.2f);
    anim->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(anim.get()));
    std::vector<std::string> seen;
    // Three images of 12 frames each take 36 frames; the last four show the restored idle image.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        // Notes a name only when it changes, so the list holds the order of the images and not one
        // entry per frame.
        if (seen.empty() || seen.back() != s->getFileName()) seen.push_back(s->getFileName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"belt 1.png", "belt 2.png", "belt 3.png",
                                              "belt idle.png"}));
    EXPECT_EQ(s->getContentSize(), Size(4, 4));

    // Repeated for ever it keeps cycling.
    anim->setRestoreOriginalFrame(false);
    s->runAction(RepeatForever::create(Animate::create(anim.get())));
    // One whole cycle of 36 frames, then 18 more: 0.3 s into the second, where the second image
    // covers 0.2 to 0.4 s.
    frames(36 + 18);
    EXPECT_EQ(s->getFileName(), "belt 2.png");
}

TEST_F(Actions, ProgressToAndFromToDriveABar) {
    ProgressBar* bar =
        ProgressBar::create(Sprite::createWithTexture(solidTexture(100, 10, "fill.png")));
    scene->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(EaseBounceInOut::create(ProgressTo::create(0.5f, 70)));
    frames(30);
    EXPECT_EQ(bar->getPercentage(), 70);
    // Starts from the given 0 although the bar stands at 70, so half the time gives 50 and not 85.
    bar->runAction(ProgressFromTo::create(0.5f, 0, 100));
    frames(15);
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3f);
    frames(15);
    EXPECT_EQ(bar->getPercentage(), 100);
}

TEST_F(Actions, ProgressBarShowsThePartSelectedByMidpointAndRate) {
    ProgressBar* bar = ProgressBar::create(Sprite::create());
    struct Case {
        Vec2 mid, rate;
        float pct;
        Rect shown;
    } cases[] = {
        {{0, 0.5f}, {1, 0}, 30, {0, 0, 0.3f, 1}},     // fills from the left
        {{1, 0.5f}, {1, 0}, 30, {0.7f, 0, 0.3f, 1}},  // from the right
        {{0.5f, 0}, {0, 1}, 25, {0, 0, 1, 0.25f}},    // from the bottom
        {{0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
    };
    // On an axis with rate 1 the shown size is the percentage, and the midpoint decides how the
    // rest is split: midpoint 1 at 30% starts at 1 * (1 - 0.3) = 0.7. An axis with rate 0 shows
    // its full length.
    for (const Case& c : cases) {
        bar->setMidpoint(c.mid);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.pct);
        Rect r = bar->shownFraction();
        EXPECT_NEAR(r.origin.x, c.shown.origin.x, 1e-5f);
        EXPECT_NEAR(r.origin.y, c.shown.origin.y, 1e-5f);
        EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-5f);
        EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-5f);
    }
    bar->setPercentage(140);
    EXPECT_EQ(bar->getPercentage(), 100);
}

TEST_F(Actions, RemoveSelfTakesTheNodeOutAtTheEndOfItsSequence) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* gone = Node::create();
    Node* stays = Node::create();
    parent->addChild(gone);
    parent->addChild(stays);
    bool later = false;
    gone->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(),
                                     CallFunc::create([&] { later = true; }), nullptr));
    // One frame short of the delay's 30, so both children are still there.
    frames(29);
    EXPECT_EQ(parent->getChildrenCount(), 2);
    frames(1);
    EXPECT_EQ(parent->getChildrenCount(), 1);
    EXPECT_EQ(parent->getChildren()[0], stays);
    EXPECT_FALSE(later);  // removing with clean-up stopped the rest of the sequence
    frames(2);            // and the node is gone without trouble
}

TEST_F(Actions, StoppingANodesActionsLeavesItsChildrenRunning) {
    Node* child = Node::create();
    node->addChild(child);
    node->runAction(MoveBy::create(1, Vec2(10, 0)));
    node->runAction(RotateBy::create(1, 10))->setTag(7);
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    ASSERT_NE(node->getActionByTag(7), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1);
    // Long enough for the stopped actions to have finished, so the parent's unchanged position
    // proves that they no longer run. The child's position is relative to its parent.
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(child->getPosition(), Vec2(10, 0));
}

TEST_F(Actions, ACallBackMayStopItsOwnSequenceAndStartAnother) {
    int second = 0;
    // The call-back stops the sequence that is calling it, in the middle of its step. The move
    // after it must never begin, which x = 0 confirms, while the new sequence runs once.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->stopAllActions();
                                         node->runAction(
                                             Sequence::create(DelayTime::create(0.1f),
                                                              CallFunc::create([&] { ++second; })));
                                     }),
                                     MoveBy::create(1, Vec2(100, 0)), nullptr));
    frames(30);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(Actions, NodesOutsideTheRunningSceneDoNotAdvance) {
    Node* loose = Node::create();
    // Holds a reference while the node has no parent to keep it.
    RefPtr<Node> keep(loose);
    loose->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    frames(60);
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0));
    scene->addChild(loose);
    // The 60 frames spent outside the scene must not count: the move takes its full 30 frames from
    // here.
    frames(30);
    EXPECT_EQ(loose->getPosition(), Vec2(10, 0));
    // Paused by hand, the same.
    loose->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    loose->pause();
    frames(60);
    EXPECT_EQ(loose->getPosition(), Vec2(10, 0));
    loose->resume();
    frames(30);
    EXPECT_EQ(loose->getPosition(), Vec2(20, 0));
}

TEST_F(Actions, DirectorPauseStopsActionTime) {
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    frames(15);
    director()->pause();
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);
    director()->resume();
    frames(15);
    EXPECT_EQ(node->getPositionX(), 30);
}

// A custom timed action as the game writes them.
class Recording : public ActionInterval {
public:
    // The action goes to the autorelease pool, so a caller that neither runs nor retains it loses
    // it. It does not own the vector or the counter; both must outlive it.
    static Recording* create(float d, std::vector<float>* ts, int* stops) {
        auto* r = new Recording();
        r->initWithDuration(d);
        r->_ts = ts;
        r->_stops = stops;
        r->autorelease();
        return r;
    }
    // A copy shares the same vector and counter, so its updates and stops are recorded along with
    // the original's.
    Recording* clone() const override { return create(_duration, _ts, _stops); }
    void update(float t) override { _ts->push_back(t); }
    void stop() override {
        ++*_stops;
        ActionInterval::stop();
    }

private:
    std::vector<float>* _ts = nullptr;
    int* _stops = nullptr;
};

TEST_F(Actions, CustomTimedActionsSeeTFromZeroToExactlyOne) {
    std::vector<float> ts;
    int stops = 0;
    node->runAction(Recording::create(0.1f, &ts, &stops));
    // 0.1 s is 6 frames, so t runs 1/6, 2/6 and so on up to exactly 1. The four spare frames would
    // show any update or stop after the end.
    frames(10);
    ASSERT_EQ(ts.size(), 6u);
    EXPECT_NEAR(ts[0], 1.0f / 6, 1e-4f);
    EXPECT_EQ(ts.back(), 1.0f);
    EXPECT_EQ(stops, 1);
}

TEST_F(Actions, ManagerKeepsTheTargetAliveWhileItHasActions) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1, Vec2(1, 0)));
    // The test's own reference keeps the node valid after the others are dropped, so its count can
    // still be read.
    n->retain();
    n->removeFromParentAndCleanup(false);  // no clean-up: the action stays
    unsigned held = n->getReferenceCount();
    // At least two: the test's own and one more that holds the node for its action now that the
    // parent has let go.
    EXPECT_GE(held, 2u);
    n->stopAllActions();
    // The count is read only after a frame has passed; by then just the test's reference may be
    // left.
    frames(1);
    EXPECT_EQ(n->getReferenceCount(), 1u);
    n->release();
}

}  // namespace
}  // namespace ww::test
