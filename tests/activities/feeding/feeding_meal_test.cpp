// The kitchen: what she asks for, the panel, the plate and the meal, her
// verdict, the ending and the back key.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/render/texture_cache.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/storage/file_utils.h"
#include "feeding_fixture.h"

namespace wwtest {

TEST_F(FeedingTest, SheAsksForASeededOrderOfAllFiveFoods) {
    const auto order = kitchen->requestOrder;
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{1, 2, 3, 4, 5}));
    // The bubble shows the first request and the checklist the first three.
    EXPECT_EQ(kitchen->bubbleFood->getFileName(),
              "P3_Panel_Item_" + std::to_string(order[0]) + ".png");
    // The same seed asks for the same foods again.
    ww::Random::shared().seed(3);
    director()->replaceScene(Phase_3::createScene());
    step(2);
    EXPECT_EQ(screen<Phase_3>()->requestOrder, order);
}

TEST(FeedingShuffle, LeavesShortListsAloneAndKeepsEveryValue) {
    int one[] = {7};
    Phase_3::shuffle(one, 1);
    EXPECT_EQ(one[0], 7);
    Phase_3::shuffle(nullptr, 0);  // nothing to touch
    int many[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int pass = 0; pass < 50; ++pass) {
        Phase_3::shuffle(many, 8);
        std::set<int> seen(std::begin(many), std::end(many));
        ASSERT_EQ(seen.size(), 8u);
        ASSERT_EQ(*seen.begin(), 1);
        ASSERT_EQ(*seen.rbegin(), 8);
    }
}

TEST_F(FeedingTest, AWrongFoodMakesHerSadAndSheAsksForTheSameOneAgain) {
    const int wanted = kitchen->requestedFood();  // 3
    const int wrong = wanted == 1 ? 2 : 1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        feed(wrong);
        EXPECT_EQ(track1(), "Sad_Food");
        EXPECT_EQ(kitchen->requestedFood(), wanted);
        EXPECT_EQ(kitchen->requestIndex, 0);
        EXPECT_FALSE(ticked(1));
        advance(1.0);
        EXPECT_EQ(kitchen->plate()->getScale(), 0) << "the plate goes away until the next card";
    }
    EXPECT_EQ(playsOf("Cat_Sad_Food.mp3"), 2);

    feed(wanted);
    EXPECT_EQ(track1(), "Happy");
    EXPECT_EQ(kitchen->requestIndex, 1);
    EXPECT_TRUE(ticked(1));
    advance(0.5);
    EXPECT_EQ(kitchen->bubbleFood->getFileName(),
              "P3_Panel_Item_" + std::to_string(kitchen->requestOrder[1]) + ".png");
}

TEST_F(FeedingTest, SheEatsOneLayerASecondTheBurgerTakingOneMore) {
    struct Case {
        int food;
        double seconds;
    };
    for (const Case c : {Case{1, 4.0}, Case{2, 5.0}}) {
        SCOPED_TRACE(c.food);
        dropOnPlateSpot(c.food);
        solvePopup();
        ww::AudioEngine::shared().clearLog();
        carryPlateToMouth();
        const double delivered = now();
        EXPECT_EQ(kitchen->plate()->getScale(), 0.99f);
        // The top of the food is at her mouth.
        const ww::Vec2 top = kitchen->convertToNodeSpace(
            kitchen->plate()->convertToWorldSpace(kitchen->plateGroup[1]->getPosition()));
        EXPECT_NEAR(top.x, Phase_3::mouthPoint().x, 2);
        EXPECT_NEAR(top.y, Phase_3::mouthPoint().y, 2);
        advance(c.seconds + 0.1);
        const double verdict =
            std::max(firstStart("Cat_Sad_Food.mp3"), firstStart("Cat_Happy.mp3"));
        ASSERT_GT(verdict, 0);
        EXPECT_NEAR(verdict - delivered, c.seconds, 0.05);
        // She chewed for the whole meal, one "Eat" after another.
        EXPECT_GE(playsOf("Cat_Eat.mp3"), 2);
        advance(1.0);
    }
}

TEST_F(FeedingTest, ThePlateCannotBePickedUpWhileHiddenOrBeingEaten) {
    // Hidden: nothing on it yet.
    tap(Phase_3::plateSpot());
    EXPECT_EQ(kitchen->plate()->getTag(), Phase_3::kFreeTag);
    EXPECT_EQ(playsOf("Other button.mp3"), 0);

    dropOnPlateSpot(1);
    solvePopup();
    carryPlateToMouth();
    advance(1.0);
    ww::AudioEngine::shared().clearLog();
    const ww::Vec2 at = kitchen->plate()->getPosition();
    down(at);
    move(at + ww::Vec2(0, -200));
    up(at + ww::Vec2(0, -200));
    EXPECT_EQ(kitchen->plate()->getTag(), Phase_3::kFreeTag);
    EXPECT_EQ(kitchen->plate()->getPosition(), at);
    EXPECT_EQ(playsOf("Other button.mp3"), 0);
}

// A food is taken from the panel only while she waits for one: a card
// solved over a plate she is still eating used to drop her verdict and keep
// her chewing for ever.
TEST_F(FeedingTest, NoPanelFoodIsTakenFromTheSolvedCardUntilSheHasJudgedTheMeal) {
    const int wanted = kitchen->requestedFood();
    const int other = wanted == 1 ? 2 : 1;
    auto triesAnotherFood = [&](const char* when) {
        SCOPED_TRACE(when);
        dropOnPlateSpot(other);
        EXPECT_FALSE(kitchen->isPopupOpen());
        EXPECT_EQ(kitchen->selectedPanelItem, -1);
        advance(0.6);
    };
    dropOnPlateSpot(wanted);
    solvePopup();
    triesAnotherFood("with the plate ready");
    carryPlateToMouth();
    ASSERT_EQ(kitchen->plate()->getScale(), 0.99f);
    const double delivered = now();
    triesAnotherFood("while she eats");

    advance(delivered + Phase_3::layerCount(wanted) - 1 + 0.1 - now());
    EXPECT_GT(firstStart("Cat_Happy.mp3"), delivered) << "her verdict came";
    EXPECT_EQ(kitchen->requestIndex, 1);
    const double judged = now();
    advance(3.0);
    for (const auto& r : ww::AudioEngine::shared().effectLog())
        EXPECT_FALSE(r.file == "Cat_Eat.mp3" && r.start > judged) << "still chewing at " << r.start;

    dropOnPlateSpot(other);  // waiting again: the next food is taken
    EXPECT_TRUE(kitchen->isPopupOpen());
    EXPECT_EQ(kitchen->popupFood, other);
}

// The praise as pieces go into place comes now and then, about one in four.
TEST_F(FeedingTest, PraiseComesOnAboutOnePlacementInFour) {
    const std::set<std::string> praise = {"fantastic.mp3", "welldone.mp3", "perfect.mp3",
                                          "great.mp3", "thats perfect.mp3"};
    int placements = 0;
    for (int card = 0; card < 8; ++card) {
        dropOnPlateSpot(1 + card % 5);
        for (int i = 0; i < 3; ++i, ++placements) dragPiece(i, shadowAt(i));
        tap(onCard(kitchen->popupClose->getPosition()));  // three of four: nothing served
        advance(1.1);
    }
    int praised = 0;
    for (const auto& r : ww::AudioEngine::shared().effectLog()) praised += praise.count(r.file);
    EXPECT_EQ(playsOf("Object Put in shadow.mp3"), placements);
    EXPECT_GE(praised, placements / 8);
    EXPECT_LE(praised, placements / 2);
}

TEST_F(FeedingTest, ThePlateReleasedAwayFromHerMouthGoesBack) {
    dropOnPlateSpot(1);
    solvePopup();
    const ww::Vec2 m = Phase_3::mouthPoint();
    // Plate centres that leave her mouth outside: 26 to either side, above
    // it, or 51 below it.
    for (const ww::Vec2 at : {m + ww::Vec2(26, -10), m + ww::Vec2(-26, -10), m + ww::Vec2(0, 1),
                              m + ww::Vec2(0, -51)}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        ww::AudioEngine::shared().clearLog();
        down(Phase_3::plateSpot());
        move(at);
        up(at);
        EXPECT_EQ(playsOf("Tool back.mp3"), 1);
        EXPECT_EQ(kitchen->plate()->getScale(), 1.0f) << "not delivered";
        advance(0.6);
        EXPECT_EQ(kitchen->plate()->getPosition(), Phase_3::plateSpot());
    }
    // Her mouth just inside the corner of the box: delivered.
    down(Phase_3::plateSpot());
    move(m + ww::Vec2(25, -50));
    EXPECT_EQ(kitchen->plate()->getScale(), 0.99f);
    up(m);
}

TEST_F(FeedingTest, APanelFoodDroppedOffTheSpotGoesHomeAndOnTheSpotOpensItsCard) {
    const ww::Vec2 spot = Phase_3::plateSpot();
    const ww::Vec2 home = kitchen->panelItems[1]->getPosition();
    for (const ww::Vec2 off : {ww::Vec2(300, 300), ww::Vec2(51, 0), ww::Vec2(0, -51)}) {
        SCOPED_TRACE(testing::Message() << off.x << "," << off.y);
        ww::AudioEngine::shared().clearLog();
        down(panelFood(1));
        move(spot + off);
        up(spot + off);
        EXPECT_EQ(playsOf("Tool back.mp3"), 1);
        EXPECT_FALSE(kitchen->isPopupOpen());
        advance(0.6);
        EXPECT_EQ(kitchen->panelItems[1]->getPosition(), home);
        EXPECT_EQ(kitchen->panelItems[1]->getFileName(), "P3_Panel_Item_2.png");
        EXPECT_EQ(kitchen->selectedPanelItem, -1);
    }
    ww::AudioEngine::shared().clearLog();
    down(panelFood(1));
    move(spot + ww::Vec2(50, -50));
    up(spot + ww::Vec2(50, -50));
    advance(0.6);
    EXPECT_TRUE(kitchen->isPopupOpen());
    EXPECT_EQ(kitchen->popupFood, 2);
    EXPECT_EQ(playsOf("pop up Window open.mp3"), 1);
    EXPECT_EQ(playsOf("Tool back.mp3"), 0);
    EXPECT_EQ(kitchen->panelItems[1]->getPosition(), home);
}

TEST_F(FeedingTest, WhileTheChecklistIsOpenTheKitchenTakesNoTouch) {
    tap(centre(kitchen->checkList->icon));
    advance(1.0);
    ASSERT_TRUE(kitchen->checkList->isPopupOpen());
    down(panelFood(0));
    move(Phase_3::plateSpot());
    up(Phase_3::plateSpot());
    EXPECT_EQ(kitchen->selectedPanelItem, -1);
    EXPECT_FALSE(kitchen->isPopupOpen());
    EXPECT_EQ(playsOf("Tool back.mp3"), 0);
    // The back key closes the list first; the kitchen answers again.
    keyBack();
    advance(1.0);
    EXPECT_FALSE(kitchen->checkList->isPopupOpen());
    EXPECT_FALSE(leaving());
    down(panelFood(0));
    EXPECT_EQ(kitchen->selectedPanelItem, 0);
    up(panelFood(0));
}

TEST_F(FeedingTest, ThePanelPagesShowThreeFoodsThenTwo) {
    pageFor(4);
    for (int i = 0; i < Phase_3::kFoodCount; ++i)
        EXPECT_EQ(kitchen->panelItems[i]->getScale(), i < 3 ? 0.0f : 1.0f) << i;
    EXPECT_EQ(kitchen->downButton->getOpacity(), 150);
    // A hidden food cannot be picked where it would be (the third slot is
    // empty on the second page).
    down(panelFood(2));
    EXPECT_EQ(kitchen->selectedPanelItem, -1);
    up(panelFood(2));
    pageFor(1);
    EXPECT_EQ(kitchen->panelItems[0]->getScale(), 1.0f);
    EXPECT_EQ(kitchen->upButton->getOpacity(), 150);
}

TEST_F(FeedingTest, ThreeRightFoodsEndOnTheMapWithInputOffMeanwhile) {
    for (int n = 0; n < Phase_3::kFeedingsToFinish; ++n) {
        if (n == 2) ww::AudioEngine::shared().clearLog();
        feed(kitchen->requestedFood());
        if (n < 2) advance(1.0);
    }
    const double fed = firstStart("Cat_Happy.mp3");  // the last verdict
    EXPECT_TRUE(ticked(1) && ticked(2) && ticked(3));
    EXPECT_FALSE(dispatcher()->isEnabled());
    // The checklist's tick would switch input on again after 1 s: it must not.
    advance(2.5);
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_NEAR(firstStart("PARTICLE.mp3") - fed, 2.0, 0.05) << "the big burst 2 s after";
    EXPECT_NE(screen<Phase_3>(), nullptr);
    advance(6.0 - 2.5 - 0.2);
    EXPECT_FALSE(leaving());
    advance(0.3);  // 6 s after the end the fade to the map starts
    EXPECT_TRUE(leaving());
    advance(1.1);
    EXPECT_TRUE(onMap());
}

TEST_F(FeedingTest, TheBackKeyAndTheMenuButtonLeaveForTheMap) {
    keyBack();
    advance(1.2);
    EXPECT_TRUE(onMap());
    for (const auto& r : ww::AudioEngine::shared().effectLog()) EXPECT_TRUE(r.stop) << r.file;

    director()->replaceScene(Phase_3::createScene());
    step(2);
    kitchen = screen<Phase_3>();
    advance(3.2);
    tap(kitchen->menuButton->getPosition());
    EXPECT_EQ(playsOf("Other button.mp3"), 1);
    advance(0.7 + 1.2);
    EXPECT_TRUE(onMap());
}

TEST_F(FeedingTest, TheKittenIsNeverIdleForMoreThanAFrame) {
    const std::set<std::string> idle = {"Up",   "Right",    "Random1",    "Left",
                                        "Down", "Eat_Idle", "Eat_Idle_EB"};
    for (int k = 0; k < 20; ++k) {
        advance(0.5);
        EXPECT_TRUE(idle.count(track1())) << track1();
        EXPECT_EQ(kitchen->kitten->getTag(), Phase_3::kBusyTag);
    }
}

// With no picture and no skeleton to be found the kitchen still opens, and a
// meal still runs to her verdict (every picture empty, her "Eat" of no length).
TEST_F(FeedingTest, WithoutItsPicturesAndSkeletonTheKitchenStillRuns) {
    // The files come back for the tests after this one, whatever happens here.
    struct Resources {
        explicit Resources(const std::string& root) { use(root); }
        ~Resources() { use(WW_RESOURCES_DIR); }
        static void use(const std::string& root) {
            ww::FileUtils::shared().setResourceRoot(root);
            ww::TextureCache::shared().removeAllTextures();
            ww::skel::SkeletonCache::shared().clear();
        }
    };
    const std::filesystem::path nothing = dataDir / "no-resources";
    std::filesystem::create_directories(nothing);
    const Resources none(nothing.string());
    director()->replaceScene(Phase_3::createScene());
    step(2);
    kitchen = screen<Phase_3>();
    ASSERT_NE(kitchen, nullptr);
    advance(3.2);
    // Nothing has a size, so a finger finds nothing to hold.
    tap(panelFood(0));
    tap(Phase_3::plateSpot());
    EXPECT_EQ(kitchen->selectedPanelItem, -1);
    EXPECT_EQ(kitchen->plate()->getTag(), Phase_3::kFreeTag);

    kitchen->openPopup(kitchen->requestedFood());
    advance(1.0);
    kitchen->closePopup(true);
    advance(1.2);
    kitchen->deliverPlate();
    advance(Phase_3::layerCount(kitchen->servedFood) - 1 + 0.2);
    EXPECT_EQ(kitchen->requestIndex, 1) << "she ate it and was happy";
    EXPECT_TRUE(ticked(1));
}

}  // namespace wwtest
