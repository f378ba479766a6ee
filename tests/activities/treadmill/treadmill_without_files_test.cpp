// The treadmill with none of its files: every picture, skeleton and particle
// description missing gives an empty node, and the run still plays to its
// endings (the markers and the pointer are positions, not pictures).
#include <filesystem>

#include "engine/base/random.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/storage/file_utils.h"
#include "treadmill_fixture.h"

namespace wwtest {
namespace {

class TreadmillWithoutFilesTest : public TreadmillTest {
protected:
    void SetUp() override {
        setUpGame("treadmill-bare");
        const std::filesystem::path empty = dataDir / "no-resources";
        std::filesystem::create_directories(empty);
        ww::FileUtils::shared().setResourceRoot(empty.string());
        // Nothing read before this test may stand in for a missing file.
        ww::TextureCache::shared().removeAllTextures();
        ww::skel::SkeletonCache::shared().clear();
        ww::Random::shared().seed(seed());
        director()->runWithScene(Phase_5::createScene());
        step();
        tm = activity = screen<Phase_5>();
        ASSERT_NE(tm, nullptr);
    }
};

TEST_F(TreadmillWithoutFilesTest, ALostRunAWonRunAndTheBackKeyStillWork) {
    startRun();
    while (tm->state == Phase_5::RunState::Running && runTime() < 10) step();
    EXPECT_EQ(tm->state, Phase_5::RunState::Failed);
    EXPECT_NEAR(runTime(), 6.7, 0.05);
    advance(1.5);
    keyBack();
    advance(1.2);
    EXPECT_TRUE(onMap());

    director()->replaceScene(Phase_5::createScene());
    step();
    ASSERT_NO_FATAL_FAILURE(followRunningTreadmill());
    startRun();
    holdInside(21.5);
    EXPECT_EQ(tm->state, Phase_5::RunState::Succeeded);
    advance(4.5);
    EXPECT_TRUE(onMap());
}

}  // namespace
}  // namespace wwtest
