// Pictures across screens: what the cache keeps of the screens a player
// left stays within its budget, and going back to a screen again and again
// does not make it hold more.
#include "activities/bath/Phase1_CatCleanView.h"
#include "engine/render/texture_cache.h"
#include "menus_fixture.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "toolkit/TransitionRoundFade.h"

using namespace ww;

namespace {

class RevisitTest : public wwtest::MenusTest {
protected:
    template <class Factory>
    static void fadeTo(Factory makeScene) {
        director()->replaceScene(TransitionRoundFade::create(1.0f, makeScene()));
        advance(1.2);  // the fade and a frame after it
    }
};

TEST_F(RevisitTest, GoingBackToTheBathKeepsTheCacheAtWhatTheFirstVisitLeft) {
    TextureCache& cache = TextureCache::shared();
    cache.removeAllTextures();
    run(MainScreen::createScene);
    advance(1.0);
    fadeTo(LevelScreen::createScene);
    fadeTo(Phase1_CatCleanView::createScene);
    fadeTo(LevelScreen::createScene);
    // The bath's and the home screen's pictures keep their files' bytes.
    const size_t afterFirst = cache.count(), idleAfterFirst = cache.unusedFileBytes();
    EXPECT_GT(idleAfterFirst, 0u);
    EXPECT_LE(cache.unusedBytes(), cache.unusedBudget());
    const size_t loads = cache.loadCount();

    fadeTo(Phase1_CatCleanView::createScene);
    EXPECT_EQ(runningClass(), "Phase1_CatCleanView");
    fadeTo(LevelScreen::createScene);
    EXPECT_LE(cache.count(), afterFirst);
    EXPECT_LE(cache.unusedFileBytes(), idleAfterFirst);
    EXPECT_LE(cache.unusedBytes(), cache.unusedBudget());
    EXPECT_EQ(cache.loadCount(), loads);  // nothing was read from its file again
}

}  // namespace
