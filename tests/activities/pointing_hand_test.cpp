// The frame's pointing hand on the small test activity: when it comes (the
// idle seconds, input open, a step to show), when it goes (a touch, no step,
// the ending), and whether it is in play at all (the parents' setting and
// the vocal switch).
#include "activity_fixture.h"
#include "shell/Globals.h"
#include "shell/ParentSettings.h"
#include "test_activity.h"

namespace wwtest {
namespace {

using ww::Vec2;

class PointingHandTest : public ActivityTest<TestActivity> {
protected:
    std::string area() const override { return "hand"; }
    void SetUp() override {
        TestActivity::next = TestActivity::model();
        ActivityTest<TestActivity>::SetUp();
        effects = 0;  // the vocal switch off: the hand is in play by default
        activity->handStep = HandStep::drag({100, 200}, {400, 500});
    }
    void TearDown() override {
        effects = 1;
        ActivityTest<TestActivity>::TearDown();
    }
    std::optional<HandStep> shown() const {
        const PointingHand* hand = activity->pointingHand();
        if (!hand) return std::nullopt;
        EXPECT_EQ(hand->isVisible(), hand->shown().has_value());
        return hand->shown();
    }
};

TEST_F(PointingHandTest, ShowsTheStepAfterFourIdleSecondsGoesAtATouchAndComesBack) {
    advance(3.9);
    EXPECT_FALSE(shown()) << "before the idle seconds";
    advance(0.2);
    EXPECT_EQ(shown(), activity->handStep);

    down({600, 600});
    EXPECT_FALSE(shown()) << "the touch sends it away";
    advance(5);
    EXPECT_FALSE(shown()) << "a finger held down is not idle";
    up({600, 600});
    advance(3.9);
    EXPECT_FALSE(shown());
    advance(0.2);
    EXPECT_EQ(shown(), activity->handStep) << "the step is still to do: it comes back";

    // A new step replaces the one shown; none takes the hand away.
    activity->handStep = HandStep::tap({300, 300});
    step();
    EXPECT_EQ(shown(), HandStep::tap({300, 300}));
    activity->handStep.reset();
    step();
    EXPECT_FALSE(shown());
}

TEST_F(PointingHandTest, StaysAwayWhileInputIsLockedAndOnceTheEndingStarts) {
    activity->Touch_Method(10);
    advance(6);
    EXPECT_FALSE(shown()) << "a locked activity has no step to take";
    advance(4.1);
    EXPECT_TRUE(shown()) << "back once input opens again";

    activity->done = true;
    step();
    EXPECT_FALSE(shown()) << "the ending is under way";
}

struct WhenCase {
    const char* name;
    bool vocalOn;
    ParentSettings::Show setting;
    bool inPlay;
};

class PointingHandWhen : public PointingHandTest, public ::testing::WithParamInterface<WhenCase> {};

TEST_P(PointingHandWhen, FollowsTheParentsSettingAndTheVocalSwitch) {
    const WhenCase& c = GetParam();
    effects = c.vocalOn ? 1 : 0;
    ParentSettings::setHand(c.setting);
    advance(5);
    EXPECT_EQ(shown().has_value(), c.inPlay);
    // Out of play it is never even made: the scene stays as it was without it.
    if (!c.inPlay) EXPECT_EQ(activity->pointingHand(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, PointingHandWhen,
    ::testing::Values(
        WhenCase{"VocalOnByDefault", true, ParentSettings::Show::WithVocalSwitch, false},
        WhenCase{"VocalOffByDefault", false, ParentSettings::Show::WithVocalSwitch, true},
        WhenCase{"AlwaysWithVocalOn", true, ParentSettings::Show::Always, true},
        WhenCase{"NeverWithVocalOff", false, ParentSettings::Show::Never, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wwtest
