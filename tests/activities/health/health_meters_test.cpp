// The x-ray sweep's meter, shown with the captions: filled by the counted
// moves, kept over a release, gone with the fiftieth.
#include "health_fixture.h"
#include "shell/Globals.h"
#include "toolkit/ProgressMeter.h"

namespace wwtest {
namespace {

TEST_F(HealthTest, TheXrayMeterFillsWithTheSweepAndGoesWhenTheXrayIsDone) {
    effects = 0;  // the vocal switch off
    auto meter = [this] {
        return dynamic_cast<const ProgressMeter*>(health->getChildByName(Health::kXrayMeter));
    };
    pick(Health::Xray);
    move(ww::Vec2(400, 400));  // left of her body: not counted, no meter yet
    EXPECT_EQ(meter(), nullptr);
    sweep(20);
    ASSERT_NE(meter(), nullptr);
    EXPECT_FLOAT_EQ(meter()->fraction(), 20 / 50.0f);
    release(ww::Vec2(520, 400));
    ASSERT_NE(meter(), nullptr);
    EXPECT_FLOAT_EQ(meter()->fraction(), 20 / 50.0f);
    pick(Health::Xray);
    sweep(29);
    EXPECT_FLOAT_EQ(meter()->fraction(), 49 / 50.0f);
    sweep(1);
    EXPECT_TRUE(health->done[Health::Xray]);
    EXPECT_EQ(meter(), nullptr);
}

}  // namespace
}  // namespace wwtest
