// The nose care's flow: the tool bar's pages, the back key with the close-up
// open, and the ending once all seven steps are done.
#include <filesystem>

#include "engine/render/texture_cache.h"
#include "engine/scene/transition.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/storage/file_utils.h"
#include "nose_fixture.h"
#include "toolkit/TransitionRoundFade.h"

namespace wwtest {
namespace {

using ww::Vec2;

class NoseSceneTest : public NoseTest {
protected:
    // The tools that show (scale above 0) on the bar now, as a bit set 1..7.
    int toolsShown() const {
        // Tool n sets bit n, so bit 0 stays clear: tools 2, 3 and 4 give 4 + 8 + 16 = 28. A tool
        // counts as shown when neither a scale of 0 nor its visible flag hides it, so both are
        // read.
        int bits = 0;
        for (int n = 1; n <= Nose::kToolCount; ++n)
            if (bar().tools[n].icon->getScale() > 0 && bar().tools[n].icon->isVisible())
                bits |= 1 << n;
        return bits;
    }
    // The expected set in the same bit layout as toolsShown(), so that one comparison catches a
    // missing tool as well as an extra one; {5, 6, 7} gives 32 + 64 + 128 = 224.
    static int tools(std::initializer_list<int> ns) {
        int bits = 0;
        for (int n : ns) bits |= 1 << n;
        return bits;
    }
    // Null while an ordinary scene is running. A fade is itself the running scene until it ends,
    // which is how the ending test sees it start.
    ww::TransitionScene* transition() const {
        return dynamic_cast<ww::TransitionScene*>(director()->getRunningScene());
    }
};

TEST_F(NoseSceneTest, AtStartOnlyTheCheckUpShowsAndThePageButtonsAreDeadUntilItIsDone) {
    EXPECT_EQ(toolsShown(), tools({1}));
    EXPECT_EQ(bar().pager.next->getOpacity(), Nose::kBarDim);
    EXPECT_EQ(bar().pager.previous->getOpacity(), Nose::kBarDim);
    // Counted before the taps, so that the checks below compare differences and do not depend on
    // what played during the opening.
    const int entries = playsOf("Tool Entry.mp3"), exits = playsOf("Tool Exit.mp3");
    tap(bar().pager.next->getPosition());
    tap(bar().pager.previous->getPosition());
    advance(0.6);
    EXPECT_EQ(bar().pager.page, 0);
    EXPECT_EQ(toolsShown(), tools({1}));
    EXPECT_EQ(playsOf("Tool Entry.mp3"), entries);
    EXPECT_EQ(playsOf("Tool Exit.mp3"), exits);
    EXPECT_TRUE(touchesOn()) << "a dim button locks nothing";
}

TEST_F(NoseSceneTest, AfterTheCheckUpTheBarMovesBetweenPagesOneAndTwoOnly) {
    checkUp();
    EXPECT_TRUE(ticked(1));
    EXPECT_EQ(bar().pager.page, 1);
    EXPECT_EQ(toolsShown(), tools({2, 3, 4}));
    EXPECT_EQ(bar().pager.next->getOpacity(), Pager::kLit);
    EXPECT_EQ(bar().pager.previous->getOpacity(), Nose::kBarDim);

    // The previous button stays dim on page 1: page 0 never comes back.
    tap(bar().pager.previous->getPosition());
    advance(0.6);
    EXPECT_EQ(bar().pager.page, 1);

    struct Turn {
        const char* button;
        int page;
        int shown;
        int next, previous;
        const char* sound;
    };
    // The rows are one sequence, not separate cases: each starts on the page that the row before
    // it left. A null sound marks a tap on a dim button, where the lock and the play count are
    // skipped but page, tools and opacities must stay as they were.
    const Turn turns[] = {
        {"next", 2, tools({5, 6, 7}), Nose::kBarDim, Pager::kLit, "Tool Entry.mp3"},
        {"next", 2, tools({5, 6, 7}), Nose::kBarDim, Pager::kLit, nullptr},  // dim now
        {"previous", 1, tools({2, 3, 4}), Pager::kLit, Nose::kBarDim, "Tool Exit.mp3"},
        {"next", 2, tools({5, 6, 7}), Nose::kBarDim, Pager::kLit, "Tool Entry.mp3"},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(std::string(t.button) + " to page " + std::to_string(t.page));
        const int plays = t.sound ? playsOf(t.sound) : 0;
        const bool next = std::string(t.button) == "next";
        tap((next ? bar().pager.next : bar().pager.previous)->getPosition());
        if (t.sound) {
            EXPECT_FALSE(touchesOn()) << "a page turn locks touches for 0.8 s";
            EXPECT_EQ(playsOf(t.sound), plays + 1);
        }
        // Longer than the lock of a page turn, so that the next row's tap is not swallowed by it.
        advance(0.9);
        EXPECT_TRUE(touchesOn());
        EXPECT_EQ(bar().pager.page, t.page);
        EXPECT_EQ(toolsShown(), t.shown);
        EXPECT_EQ(bar().pager.next->getOpacity(), t.next);
        EXPECT_EQ(bar().pager.previous->getOpacity(), t.previous);
    }
}

TEST_F(NoseSceneTest, TheBackKeyClosesTheCloseUpFirstThenLeavesForTheMap) {
    checkUp();
    openPatch(Nose::LeftSide);
    ASSERT_TRUE(nose->isPopupOpen(nose->popup));
    keyBack();
    EXPECT_FALSE(nose->isPopupOpen(nose->popup));
    EXPECT_EQ(playsOf("Other button.mp3"), 0) << "no tap sound for the back key";
    advance(1.1);  // the close-up shrinks and the lock ends
    EXPECT_EQ(nose->popup->getScale(), 0);
    EXPECT_EQ(screen<Nose>(), nose) << "the first back key stays in the nose care";
    keyBack();
    advance(1.2);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
}

// Moving the laser onto the patch is enough to open the close-up; the finger is not lifted. The
// single step lets the growth begin without finishing, so the key arrives in mid-opening. With a
// longer wait the key would close the close-up, as in the test before.
TEST_F(NoseSceneTest, TheBackKeyIsIgnoredWhileTheCloseUpIsStillOpening) {
    checkUp();
    pick(Nose::Laser);
    move({329, 600});
    ASSERT_TRUE(nose->isPopupOpen(nose->popup));
    step();  // growing now
    keyBack();
    EXPECT_TRUE(nose->isPopupOpen(nose->popup));
    EXPECT_EQ(screen<Nose>(), nose);
}

TEST_F(NoseSceneTest, AllSevenDoneStopsTouchesAtOnceThenBurstWholeKittenAndTheMap) {
    // This leaves the bar on page 2, where the tweezers are, so they can be picked without another
    // page turn.
    allButTweezers();
    for (int n = 1; n <= 6; ++n) ASSERT_EQ(nose->stepDone[n], 1) << "step " << n;
    pick(Nose::Tweezers);
    ASSERT_TRUE(catchGerm());
    advance(1.1);  // the plate slides in
    move({200, 380});
    ASSERT_EQ(nose->stepDone[Nose::Tweezers], 1);
    EXPECT_FALSE(touchesOn()) << "touches stop in the frame the last step is done";

    // Nothing switches them on again while the ending waits.
    const int bursts = playsOf("PARTICLE.mp3");
    // The waits bracket each event, counted from the last step. The burst is due at 4 s: none at
    // 3.8, one at 4.1. The map's fade is due at 6 s: no transition at 5.9, one at 6.2.
    advance(3.8);
    EXPECT_FALSE(touchesOn());
    EXPECT_EQ(playsOf("PARTICLE.mp3"), bursts);
    EXPECT_EQ(nose->kitten->getScaleX(), 2.5f);
    advance(0.3);
    EXPECT_EQ(playsOf("PARTICLE.mp3"), bursts + 1) << "the burst, 4 s after the last step";
    EXPECT_TRUE(nose->kittenShadow->isVisible());
    EXPECT_FALSE(nose->nose->isVisible());
    EXPECT_FALSE(nose->standL->isVisible());
    EXPECT_EQ(nose->kitten->getScaleX(), 1.0f);
    EXPECT_EQ(nose->kitten->getPosition(), Vec2(400, 400));
    EXPECT_EQ(nose->kitten->getLocalZOrder(), 2);

    advance(1.8);
    EXPECT_EQ(transition(), nullptr);
    advance(0.3);
    ww::TransitionScene* fade = transition();
    ASSERT_NE(fade, nullptr) << "2 s after the burst the map fades in";
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    advance(0.6);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
}

// With none of its pictures, neither the kitten's skeleton nor the emitters
// (a broken install), every picture and the kitten are empty: the nose care
// still opens, takes touches and leaves by the back key.
class NoseWithoutArtTest : public GameSceneTest {
protected:
    // Just the game is set up here, and the test opens the scene itself. The empty folder must be
    // the resource root, and the shared caches cleared, before the scene is created; otherwise art
    // loaded by an earlier test could still be found.
    void SetUp() override {
        setUpGame("nose-bare");
        const std::filesystem::path empty = dataDir / "no-art";
        std::filesystem::create_directories(empty);
        ww::FileUtils::shared().setResourceRoot(empty.string());
        forgetLoadedArt();
    }
    void TearDown() override {
        forgetLoadedArt();
        tearDownGame();
    }
    static void forgetLoadedArt() {
        ww::skel::SkeletonCache::shared().clear();
        ww::TextureCache::shared().removeAllTextures();
    }
};

TEST_F(NoseWithoutArtTest, OpensTakesTouchesAndLeaves) {
    director()->runWithScene(Nose::createScene());
    step();
    Nose* nose = screen<Nose>();
    ASSERT_NE(nose, nullptr);
    advance(1.1);
    // This fixture has no touch helpers of its own. Points are given in the layer's space and
    // converted to world space for the director; the step afterwards lets the queued touch be
    // delivered.
    auto touch = [&](ww::TouchPhase phase, Vec2 p) {
        director()->queueTouch(phase, 1, nose->convertToWorldSpace(p));
        step();
    };
    // Three separate touches: each goes down, drags by 5 points and lifts, so the check-up tool is
    // not carried from its home to the second point, where checkUp() would use it.
    for (Vec2 p : {Nose::toolHome(Nose::CheckUp), Vec2(406, 530), Vec2(725, 163 - 132)}) {
        touch(ww::TouchPhase::Began, p);
        touch(ww::TouchPhase::Moved, p + Vec2(5, 5));
        touch(ww::TouchPhase::Ended, p + Vec2(5, 5));
        advance(0.6);
    }
    EXPECT_EQ(screen<Nose>(), nose);
    keyBack();
    advance(1.2);
    EXPECT_EQ(screen<Nose>(), nullptr) << "the back key still leaves";
}

}  // namespace
}  // namespace wwtest
