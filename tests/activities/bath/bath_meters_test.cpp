// The bath's meters for its two long repetitions, shown with the captions:
// filled by real strokes, kept between strokes, gone when the step is done.
#include "bath_fixture.h"
#include "shell/Globals.h"
#include "toolkit/ProgressMeter.h"

namespace wwtest {
namespace {

const ProgressMeter* meter(const Bath* bath, const char* name) {
    return dynamic_cast<const ProgressMeter*>(bath->getChildByName(name));
}

TEST_F(BathTest, TheLatherAndDryingMetersFillStrokeByStrokeAndGoWhenTheirStepIsDone) {
    effects = 0;  // the vocal switch off: captions and meters show
    pick(Bath::Soap);
    for (int b = 1; b <= 10; ++b) move(bath->bubbles[b]->getPosition());
    ASSERT_NE(meter(bath, "lather"), nullptr);
    ASSERT_GT(bath->soapCount, 0);
    EXPECT_FLOAT_EQ(meter(bath, "lather")->fraction(), bath->soapCount / 41.0f);
    const float lathered = meter(bath, "lather")->fraction();
    release(ww::Vec2(300, 300));
    ASSERT_NE(meter(bath, "lather"), nullptr) << "let go half-way, it still says how far";
    EXPECT_FLOAT_EQ(meter(bath, "lather")->fraction(), lathered);
    latherAll();
    EXPECT_TRUE(bath->taskDone[Bath::SoapTask]);
    EXPECT_EQ(meter(bath, "lather"), nullptr);

    toPage(1);
    dry(40);
    ASSERT_NE(meter(bath, "drying"), nullptr);
    EXPECT_FLOAT_EQ(meter(bath, "drying")->fraction(), bath->dryerCount / 100.0f);
    EXPECT_GT(bath->dryerCount, 30);
    dry(100);
    EXPECT_TRUE(bath->taskDone[Bath::DryerTask]);
    EXPECT_EQ(meter(bath, "drying"), nullptr);
    dry(10);  // strokes after the step make no new meter
    EXPECT_EQ(meter(bath, "drying"), nullptr);
}

TEST_F(BathTest, WithTheVocalSwitchOnThereIsNoMeterAtAll) {
    pick(Bath::Soap);
    for (int b = 1; b <= 10; ++b) move(bath->bubbles[b]->getPosition());
    ASSERT_GT(bath->soapCount, 0);
    EXPECT_TRUE(ProgressMeter::under(bath->getScene()).empty());
}

}  // namespace
}  // namespace wwtest
