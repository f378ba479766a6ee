// The activity map: what lives on it, the kittens' animation feed, the
// vignettes and their order, the back button and the back key.
#include <nlohmann/json.hpp>

#include "activities/ActivityScenes.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "menus_fixture.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/TransitionRoundFade.h"

using namespace ww;

namespace {
// Stand-in activities: a scene whose layer says which vignette opened it.
int openedActivity = -1;
template <int N>
Scene* fakeActivity() {
    openedActivity = N;
    Scene* s = Scene::create();
    s->addChild(Layer::create());
    return s;
}
constexpr ActivitySceneFactory kFakes[kActivityCount] = {
    fakeActivity<0>, fakeActivity<1>, fakeActivity<2>, fakeActivity<3>,
    fakeActivity<4>, fakeActivity<5>, fakeActivity<6>};
const char* const kDirtSlots[] = {"Leaf_1", "Leaf_2", "Durt_1", "Durt_2", "Durt_3", "Durt_4"};
}  // namespace

class MapTest : public wwtest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        openedActivity = -1;
        for (size_t i = 0; i < kActivityCount; ++i) saved[i] = activitySceneFactory(ActivityId(i));
    }
    void TearDown() override {
        for (size_t i = 0; i < kActivityCount; ++i)
            setActivitySceneFactory(ActivityId(i), saved[i]);
        MenusTest::TearDown();
    }
    void open() {
        run(LevelScreen::createScene);
        map = screen<LevelScreen>();
        ASSERT_NE(map, nullptr);
    }
    static void registerFakes() {
        for (size_t i = 0; i < kActivityCount; ++i)
            setActivitySceneFactory(ActivityId(i), kFakes[i]);
    }
    LevelScreen* map = nullptr;
    ActivitySceneFactory saved[kActivityCount];
};

TEST_F(MapTest, TreesSwayKittensKeepTheirAnimationsFedAndOnlyTheBathKittenIsDirty) {
    open();
    float before[LevelScreen::kTreeCount];
    for (int i = 0; i < LevelScreen::kTreeCount; ++i) before[i] = map->tree(i)->getRotation();
    advance(0.4);
    for (int i = 0; i < LevelScreen::kTreeCount; ++i) {
        EXPECT_NE(map->tree(i)->getRotation(), before[i]) << "tree " << i;
        EXPECT_EQ(map->tree(i)->getAnchorPoint(), Vec2(0.5f, 0.25f));
    }
    EXPECT_FLOAT_EQ(map->getScaleY(), 0.8f);

    for (int frame = 0; frame < 8 * 60; ++frame) {
        step();
        for (int i = 0; i < LevelScreen::kKittenCount; ++i) {
            skel::TrackEntry* current = map->kitten(i)->getCurrent(0);
            ASSERT_NE(current, nullptr) << "kitten " << i;
            // Never left standing on a finished animation with nothing to follow.
            ASSERT_TRUE(current->next() || !current->isComplete()) << "kitten " << i;
            const bool walker = i == 3;
            if (walker)
                EXPECT_EQ(current->animationName(), "Walk");
            else
                EXPECT_NE(current->animationName(), "Walk") << "kitten " << i;
        }
    }
    EXPECT_EQ(map->kitten(3)->dumpFile(), "Cat_F.json");
    for (int i = 0; i < LevelScreen::kKittenCount; ++i) {
        if (i == 3) continue;
        nlohmann::json extra;
        map->kitten(i)->dumpExtra(extra);
        const auto& hidden = extra["hiddenSlots"];
        for (const char* slot : kDirtSlots) {
            const bool isHidden = std::find(hidden.begin(), hidden.end(), slot) != hidden.end();
            EXPECT_EQ(isHidden, i != 2) << "kitten " << i << " slot " << slot;
        }
    }
}

TEST_F(MapTest, VignettesAreTestedInOrderThroughHitCopiesAndRectangles) {
    open();
    for (int i = 0; i < int(kActivityCount); ++i) {
        EXPECT_FALSE(map->hitCopy(ActivityId(i))->isVisible());
        EXPECT_TRUE(map->signBoard(ActivityId(i))->isVisible());
        EXPECT_EQ(map->signBoard(ActivityId(i))->getAnchorPoint(), Vec2(0.6f, 0));
    }
    registerFakes();
    // Taps on the map and what each opens (-1: nothing), worked out by hand
    // from the map's picture: each station's middle, and open lawn and sky.
    struct Probe {
        Vec2 at;
        int opens;
        // A hit copy stretched over the whole map first (-1: none), to show
        // that the first vignette in the finger's order wins where two meet.
        int coverAll = -1;
    };
    const Probe probes[] = {
        {{199, 612}, int(ActivityId::Bath)},
        {{700, 470}, int(ActivityId::Treadmill)},
        {{600, 150}, int(ActivityId::DressUp)},
        {{700, 830}, int(ActivityId::Feeding)},
        {{430, 960}, int(ActivityId::HealthCheck)},
        {{70, 290}, int(ActivityId::Trampoline)},
        {{90, 860}, int(ActivityId::NoseCare)},
        {{384, 40}, -1},
        {{20, 1000}, -1},
        // The bath's copy over everything takes the treadmill's tap; the
        // nose care's (last in order) takes nothing from the treadmill, only
        // the lawn that no station covers.
        {{700, 470}, int(ActivityId::Bath), int(ActivityId::Bath)},
        {{700, 470}, int(ActivityId::Treadmill), int(ActivityId::NoseCare)},
        {{384, 40}, int(ActivityId::NoseCare), int(ActivityId::NoseCare)},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message()
                     << "at " << p.at.x << "," << p.at.y << " cover " << p.coverAll);
        director()->replaceScene(LevelScreen::createScene());
        step(2);
        map = screen<LevelScreen>();
        ASSERT_NE(map, nullptr);
        if (p.coverAll >= 0) {
            Node* copy = map->hitCopy(ActivityId(p.coverAll));
            copy->setAnchorPoint(Vec2(0, 0));
            copy->setPosition(Vec2(-10, -10));
            const Size size = copy->getContentSize();
            ASSERT_GT(size.width * size.height, 0);
            copy->setScale(2000 / size.width, 2000 / size.height);
        }
        openedActivity = -1;
        tapIn(map, p.at);
        advance(0.6);
        EXPECT_EQ(openedActivity, p.opens);
    }
}

TEST_F(MapTest, VignetteHitLeavesOnceAfterHalfASecondThroughTheRoundFade) {
    registerFakes();
    open();
    advance(1.0);
    const Vec2 bath(199, 612);
    tapIn(map, bath);
    const double tapped = now() - 1.0 / 60;
    EXPECT_EQ(playsOf("particle 1.mp3"), 1);
    tapIn(map, Vec2(598, 539));  // a second vignette: ignored
    keyBack();
    EXPECT_EQ(playsOf("particle 1.mp3"), 1);
    while (now() - tapped < 0.5 - 1e-6) {
        ASSERT_EQ(openedActivity, -1);
        step();
    }
    step(2);
    EXPECT_EQ(openedActivity, int(ActivityId::Bath));
    auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
}

TEST_F(MapTest, AnActivityNotBuiltYetReactsAndTheMapStays) {
    setActivitySceneFactory(ActivityId::Feeding, nullptr);
    setActivitySceneFactory(ActivityId::HealthCheck, nullptr);
    open();
    LogCapture log;
    tapIn(map, Vec2(614, 785));  // feeding
    EXPECT_EQ(playsOf("particle 1.mp3"), 1);
    EXPECT_GT(map->signBoard(ActivityId::Feeding)->getScaleX(), 1.0f) << "the signboard pops";
    advance(2.0);
    EXPECT_EQ(runningClass(), "LevelScreen");
    EXPECT_EQ(log.count("Phase_3"), 1);
    tapIn(map, Vec2(438, 896));  // the map still listens
    EXPECT_EQ(playsOf("particle 1.mp3"), 2);
}

TEST_F(MapTest, BackButtonAndBackKeyReturnHome) {
    // The back button: half a second, then the round fade.
    open();
    tapIn(map, map->backButton()->getPosition());
    EXPECT_EQ(playsOf("Other button.mp3"), 1);
    advance(0.4);
    EXPECT_FALSE(director()->isInTransition());
    advance(0.2);
    EXPECT_TRUE(director()->isInTransition());
    advance(1.1);
    EXPECT_EQ(runningClass(), "MainScreen");

    // The back key: nothing in the first second, then at once, effects stopped.
    director()->replaceScene(LevelScreen::createScene());
    step(2);
    keyBack();
    advance(0.5);
    keyBack();
    EXPECT_EQ(runningClass(), "LevelScreen");
    EXPECT_FALSE(director()->isInTransition());
    advance(0.6);
    const unsigned id = AudioEngine::shared().playEffect("particle 1.mp3", true);
    keyBack();
    step();
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_FALSE(AudioEngine::shared().isEffectPlaying(id));
    EXPECT_TRUE(AudioEngine::shared().isBackgroundMusicPlaying()) << "the music plays on";
    advance(1.1);
    EXPECT_EQ(runningClass(), "MainScreen");
}
