// The trimmer's meter, shown with the captions: both tufts' strokes up to the
// one past the hundredth on each, gone when the step is done.
#include "nose_fixture.h"
#include "shell/Globals.h"
#include "toolkit/ProgressMeter.h"

namespace wwtest {
namespace {

TEST_F(NoseTest, TheTrimmerMeterCountsBothTuftsAndGoesWhenTheStepIsDone) {
    checkUp();
    nextPage();
    effects = 0;  // the vocal switch off
    auto meter = [this] {
        return dynamic_cast<const ProgressMeter*>(nose->getChildByName("trimmer"));
    };
    pick(Nose::Trimmer);
    trim(297, 50);
    ASSERT_NE(meter(), nullptr);
    EXPECT_FLOAT_EQ(meter()->fraction(), 50 / 202.0f);
    trim(297, 80);  // the left tuft counts no further than its 101st
    EXPECT_FLOAT_EQ(meter()->fraction(), 101 / 202.0f);
    trim(525, 100);
    EXPECT_FLOAT_EQ(meter()->fraction(), 201 / 202.0f);
    trim(525, 1);
    EXPECT_EQ(nose->stepDone[Nose::Trimmer], 1);
    EXPECT_EQ(meter(), nullptr);
}

}  // namespace
}  // namespace wwtest
