// The dress-up's panel and the outfits: tabs, pages, every item onto the
// kitten with exactly its slots, the kitten's reaction and sounds, the praise
// gate, the celebration and the ways out.
#include <algorithm>
#include <cstdio>

#include "broken_route.h"
#include "dressup_fixture.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/animation_state.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/ParticleSetup.h"

using namespace ww;

namespace wwtest {
namespace {

const char* const kGroups[4] = {"Dress", "Collars", "Hat", "Gogolas"};

// The slot names each item must show: a fault in a pattern (the goggles'
// leading zero, the hats' blank, which dresses have a third piece) leaves
// the kitten undressed.
std::vector<std::string> expectedSlots(int c, int n) {
    char s[64];
    switch (c) {
        case 0: {
            std::vector<std::string> v;
            for (int piece = 1; piece <= 3; ++piece) {
                const bool threePieces = n == 3 || n == 4 || n == 6 || n == 7 || n == 9;
                if (piece == 3 && !threePieces) break;
                std::snprintf(s, sizeof s, "Dress/%d_Dress_%d", n, piece);
                v.push_back(s);
            }
            return v;
        }
        case 1:
            std::snprintf(s, sizeof s, "Collars/Collars_%d", n);
            return {s};
        case 2:
            std::snprintf(s, sizeof s, "Hat/Hat _%d", n);
            return {s};
        default:
            std::snprintf(s, sizeof s, "Gogolas/Gogolas_0%d", n);
            return {s};
    }
}

// One category a case: first one piece of every other category, then the
// category's nine items in turn.
class DressUpItemsTest : public DressUpTest, public ::testing::WithParamInterface<int> {};

TEST_P(DressUpItemsTest, EachItemShowsExactlyItsOwnSlotsAndLeavesTheOtherCategoriesOn) {
    const int c = GetParam();
    for (int other = 0; other < 4; ++other)
        if (other != c) apply(other, 8 - other);
    for (int i = 0; i < 9; ++i) {
        apply(c, i);
        std::vector<std::string> shown = shownSlotsWith(kGroups[c]);
        std::vector<std::string> want = expectedSlots(c, i + 1);
        std::sort(shown.begin(), shown.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(shown, want) << kGroups[c] << " item " << i + 1;
    }
    for (int other = 0; other < 4; ++other) {
        if (other != c) {
            EXPECT_EQ(shownSlotsWith(kGroups[other]).size(), expectedSlots(other, 9 - other).size())
                << kGroups[other] << " came off";
        }
    }
    // The undress takes everything off.
    tapAndWait(undressPoint());
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(shownSlotsWith(kGroups[k]).empty()) << kGroups[k];
}

std::string categoryName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"dresses", "collars", "hats", "goggles"};
    return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(Categories, DressUpItemsTest, ::testing::Values(0, 1, 2, 3), categoryName);

TEST_F(DressUpTest, TheSelectedTabCannotBeChosenAgainAndEachInstructionPlaysOnce) {
    auto& audio = AudioEngine::shared();
    audio.clearLog();
    // The dress tab is selected at set-up: a tap on it does nothing at all.
    tapAndWait(downPoint());
    tapAndWait(tabPoint(0));
    EXPECT_EQ(activity->page(), 1) << "re-choosing the selected tab would reset the page";
    EXPECT_EQ(playsOf("pick a beautiful dress.mp3"), 0);
    EXPECT_EQ(activity->tabs[0]->getOpacity(), 254);

    for (int c : {1, 0, 1, 2, 3, 2}) tapAndWait(tabPoint(c));
    EXPECT_EQ(activity->category, 2);
    EXPECT_EQ(playsOf("choose a fancy collar.mp3"), 1);
    EXPECT_EQ(playsOf("pick a beautiful dress.mp3"), 1);
    EXPECT_EQ(playsOf("select a suitable hat.mp3"), 1);
    EXPECT_EQ(playsOf("choose some funcky glasses.mp3"), 1);
    // Only the chosen tab is blue; its first page shows, nothing else.
    for (int c = 0; c < 4; ++c) {
        const Color3B col = activity->tabs[c]->getColor();
        EXPECT_EQ(col.r == 64 && col.g == 147 && col.b == 255, c == 2) << "tab " << c + 1;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(activity->items[c][i]->getScaleX() > 0.5f, c == 2 && i < 3) << c << "," << i;
    }
}

TEST_F(DressUpTest, PagingStopsAtTheFirstAndLastPageAndADimmedButtonIgnoresTaps) {
    auto& audio = AudioEngine::shared();
    audio.clearLog();
    tapAndWait(upPoint());  // dimmed on page 0
    EXPECT_EQ(activity->page(), 0);
    EXPECT_EQ(playsOf("Tap Button.mp3"), 0);

    const int wantPage[] = {1, 2, 2, 2};
    for (int k = 0; k < 4; ++k) {
        tapAndWait(downPoint());
        EXPECT_EQ(activity->page(), wantPage[k]);
    }
    EXPECT_EQ(activity->downButton->getOpacity(), 150);
    EXPECT_EQ(activity->upButton->getOpacity(), 255);
    EXPECT_EQ(playsOf("Tap Button.mp3"), 2) << "taps on the dimmed down button are ignored";
    for (int i = 0; i < 9; ++i) EXPECT_EQ(activity->items[0][i]->getScaleX() > 0.5f, i >= 6) << i;

    tapAndWait(upPoint());
    tapAndWait(upPoint());
    EXPECT_EQ(activity->page(), 0);
    EXPECT_EQ(activity->upButton->getOpacity(), 150);
    EXPECT_EQ(activity->downButton->getOpacity(), 255);
    // A hidden item of another page cannot be tapped where it would sit.
    tap(DressUp::itemPosition(3));
    advance(0.6);
    std::vector<std::string> shown = shownSlotsWith("Dress");
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expectedSlots(0, 1)) << "only page 0's first item is there";
}

TEST_F(DressUpTest, ADressStartsItsReactionWithItsOwnSoundAndABusyKittenKeepsHers) {
    auto& audio = AudioEngine::shared();
    audio.clearLog();
    apply(0, 0);
    const skel::TrackEntry* e = activity->kitten->getCurrent(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->animationName(), "Dress_Happy");
    EXPECT_EQ(playsOf("Cat_Dress_Happy.mp3"), 1);
    EXPECT_EQ(playsOf("Cat_Happy.mp3"), 0) << "the longest key decides";
    EXPECT_GT(activity->kitten->getNumberOfRunningActions(), 0);

    // A hat while she still shows off the dress: the hat goes on, no new reaction.
    apply(2, 0);
    EXPECT_TRUE(slotShown("Hat/Hat _1"));
    EXPECT_EQ(activity->kitten->getCurrent(1)->animationName(), "Dress_Happy");
    EXPECT_EQ(playsOf("Cat_Dress_Hat.mp3"), 0);
    // Later the kitten is free again and reacts to a collar with a laugh after it.
    advance(4.0);
    apply(1, 0);
    EXPECT_EQ(activity->kitten->getCurrent(1)->animationName(), "Dress_Collar");
    advance(GetAnimationDuration(activity->kitten, "Dress_Collar") + 0.2);
    EXPECT_EQ(activity->kitten->getCurrent(1)->animationName(), "Laugh");
    EXPECT_EQ(playsOf("Cat_Laugh.mp3"), 1);
}

// Her reaction keeps her busy through the "Laugh" that follows it: a hat
// put on during the laugh starts no new reaction.
TEST_F(DressUpTest, TheReactionLastsThroughItsLaugh) {
    const float collar = GetAnimationDuration(activity->kitten, "Dress_Collar");
    const float laugh = GetAnimationDuration(activity->kitten, "Laugh");
    // The hat lands 1.2 s after this wait plus the collar's own 0.3 s flight.
    const double wait = collar + laugh / 2 - 1.2;
    ASSERT_GE(wait, 0);
    ASSERT_GT(laugh, 0.4f);
    apply(1, 0);
    advance(wait);
    apply(2, 0);
    EXPECT_TRUE(slotShown("Hat/Hat _1"));
    EXPECT_EQ(activity->kitten->getCurrent(1)->animationName(), "Laugh");
    EXPECT_EQ(playsOf("Cat_Dress_Hat.mp3"), 0);
}

// An applied piece flies to its category's place on her, where its sparkle bursts.
TEST_F(DressUpTest, EachCategoryDropsAtItsOwnPlace) {
    const Vec2 drops[4] = {{489, 419}, {406, 457}, {394, 700}, {409, 593}};
    for (int c = 0; c < 4; ++c) apply(c, 1);  // the celebration has come and gone
    advance(1.0);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(kGroups[c]);
        if (activity->category != c) tapAndWait(tabPoint(c));
        const std::vector<Node*> before = activity->particleLayer->getChildren();
        tap(DressUp::itemPosition(0));
        advance(0.45);
        ParticleSystem* sparkle = nullptr;
        for (Node* n : activity->particleLayer->getChildren())
            if (std::find(before.begin(), before.end(), n) == before.end())
                sparkle = dynamic_cast<ParticleSystem*>(n);
        ASSERT_NE(sparkle, nullptr);
        EXPECT_EQ(sparkle->getPosition(), design(drops[c].x, drops[c].y));
        advance(0.5);
    }
}

TEST(DressUpKittenSound, TheLongestKeyInTheAnimationNameDecides) {
    const struct {
        const char* animation;
        const char* sound;
    } cases[] = {
        {"Dress_Happy", "Cat_Dress_Happy.mp3"},
        {"Happy2", "Cat_Happy2.mp3"},
        {"Happy", "Cat_Happy.mp3"},
        {"Dress_Gogolas", "Cat_Dress_Gogolas.mp3"},
        {"Random2", "Cat_Random2.mp3"},
        {"Idle_EB", nullptr},
        {"Random1", nullptr},
    };
    for (const auto& c : cases) {
        const char* got = DressUp::kittenSoundFor(c.animation);
        EXPECT_EQ(got ? std::string(got) : "-", c.sound ? std::string(c.sound) : "-")
            << c.animation;
    }
}

TEST_F(DressUpTest, TheKittenNeverRunsOutOfIdleAnimations) {
    // Each frame tops the queue up; at most the one frame in which the last
    // queued animation has just started goes without a successor.
    std::vector<std::string> seen;
    int framesWithoutNext = 0;
    for (int k = 0; k < 60 * 12; ++k) {
        step();
        const skel::TrackEntry* e = activity->kitten->getCurrent(1);
        ASSERT_NE(e, nullptr);
        framesWithoutNext = e->next() ? 0 : framesWithoutNext + 1;
        ASSERT_LE(framesWithoutNext, 1) << "nothing queued after " << e->animationName();
        if (seen.empty() || seen.back() != e->animationName()) seen.push_back(e->animationName());
    }
    EXPECT_GE(seen.size(), 6u) << "she keeps moving: a pick from the list, idle, idle again";
}

TEST_F(DressUpTest, PraiseComesAboutEverySecondItemButNeverTwiceWithinSevenSeconds) {
    const char* praises[] = {"terrific.mp3",           "thats wonderful.mp3", "supercool.mp3",
                             "hey thats suits me.mp3", "lovely.mp3",          "thats fabulous.mp3",
                             "very stylish.mp3",       "thats beautiful.mp3", "marvellous.mp3"};
    auto praiseTimes = [&] {
        std::vector<double> t;
        for (const auto& r : AudioEngine::shared().effectLog())
            for (const char* p : praises)
                if (r.file == p) t.push_back(r.start);
        return t;
    };
    AudioEngine::shared().clearLog();
    // Items in quick succession: one praise at most in each 7 s.
    for (int k = 0; k < 10; ++k) apply(k % 4, k % 3);
    std::vector<double> t = praiseTimes();
    ASSERT_FALSE(t.empty());
    for (size_t k = 1; k < t.size(); ++k) EXPECT_GE(t[k] - t[k - 1], 7.0 - 1e-3);
    // With no cool-down running (a fresh dress-up each time), about every
    // second applied item is praised.
    AudioEngine::shared().clearLog();
    const int tries = 30;
    for (int k = 0; k < tries; ++k) {
        director()->replaceScene(DressUp::createScene());
        step();
        activity = screen<DressUp>();
        ASSERT_NE(activity, nullptr);
        activity->Hide_Show_Slot(k % 9);
    }
    const int n = int(praiseTimes().size());
    EXPECT_GE(n, 7);
    EXPECT_LE(n, tries - 7) << "an odd-random gate, not every time";
}

TEST_F(DressUpTest, TheCelebrationBurstPlaysOnceAfterTheFourthCategoryEvenAfterAnUndress) {
    auto& audio = AudioEngine::shared();
    audio.clearLog();
    apply(0, 0);
    apply(1, 0);
    apply(2, 0);
    tapAndWait(undressPoint());
    EXPECT_EQ(playsOf("PARTICLE.mp3"), 0);
    apply(3, 0);
    EXPECT_TRUE(activity->celebrated);
    EXPECT_EQ(playsOf("PARTICLE.mp3"), 1);
    for (int c = 0; c < 4; ++c) apply(c, 1);
    advance(1.0);
    EXPECT_EQ(playsOf("PARTICLE.mp3"), 1);
}

TEST_F(DressUpTest, TheMenuButtonAndTheBackKeyLeaveForTheMap) {
    for (bool viaMenu : {true, false}) {
        SCOPED_TRACE(viaMenu ? "menu button" : "back key");
        if (!viaMenu) {
            director()->replaceScene(DressUp::createScene());
            step();
            activity = screen<DressUp>();
            ASSERT_NE(activity, nullptr);
            advance(1.2);
        }
        activity->runAction(DelayTime::create(30));  // some work of the layer's own
        if (viaMenu) {
            tap(menuPoint());
            keyBack();  // while the button is pressed: no second way out
            EXPECT_FALSE(leaving()) << "the back key started a fade of its own";
        } else {
            keyBack();
        }
        EXPECT_EQ(activity->getNumberOfRunningActions(), 0) << "leaving stops the layer's actions";
        advance(2.5);
        EXPECT_TRUE(onMap());
    }
}

// With no map to go to the room stays and its menu button works again.
TEST_F(DressUpTest, WithoutAMapTheMenuButtonLeavesTheChildInTheRoom) {
    BrokenRoute broken(routes::Route::Map);
    LogCapture log;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        tap(menuPoint());
        advance(1.0);
        EXPECT_FALSE(leaving());
        EXPECT_EQ(log.count("could not be made"), attempt);
    }
    keyBack();
    EXPECT_EQ(log.count("could not be made"), 3) << "the back key tries too";
}

TEST_F(DressUpTest, TheBackKeyDoesNothingInTheFirstSecond) {
    director()->replaceScene(DressUp::createScene());
    step();
    advance(0.8);
    keyBack();
    advance(2.0);
    EXPECT_NE(screen<DressUp>(), nullptr);
}

}  // namespace
}  // namespace wwtest
