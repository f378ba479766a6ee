// The skeleton node: loading through the cache, the track calls the game
// makes, updates only while running, slot visibility, the box that follows
// the figure, the state dump, drawing, bounding boxes in the world and their
// debug outlines, and golden pictures of poses (one aimed by IK).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/scene/all.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/file_utils.h"
#include "engine_fixture.h"
#include "golden.h"
#include "node_picture.h"

using namespace ww;

namespace {

constexpr float kFrame = 1.0f / 60;

class SkeletonNode : public ww::test::EngineTest {
protected:
    void SetUp() override {
        FileUtils::shared().setResourceRoot(WW_SKELETON_FIXTURES);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        skel::SkeletonCache::shared().clear();
    }
    SkeletonAnimation* kit() {
        return SkeletonAnimation::createWithJsonFile("kit_old.json", "kit_old.atlas", 1);
    }
};

TEST_F(SkeletonNode, LoadsThroughTheCacheAndGivesAnEmptyFigureForBadFiles) {
    SkeletonAnimation* a = kit();
    SkeletonAnimation* b = kit();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(&a->getData(), &b->getData());  // parsed once
    EXPECT_EQ(a->dumpFile(), "kit_old.json");
    ASSERT_EQ(a->getAnimations().size(), 4u);
    EXPECT_EQ(a->getAnimations()[3].name, "Wag");
    EXPECT_FLOAT_EQ(a->getAnimationDuration("Idle"), 2);
    EXPECT_FLOAT_EQ(a->getAnimationDuration("Missing"), 0);
    EXPECT_EQ(a->getCurrent(1), nullptr);  // no animation is started

    for (auto [json, atlas] :
         {std::pair{"missing.json", "kit_old.atlas"}, std::pair{"kit_old.json", "missing.atlas"},
          std::pair{"kit_old.atlas", "kit_old.atlas"}}) {
        LogCapture logs;
        setLogToStderr(false);
        // An empty figure the scene can use unchecked: every call the game
        // makes does nothing, and the one line names the file.
        SkeletonAnimation* empty = SkeletonAnimation::createWithJsonFile(json, atlas, 1);
        ASSERT_NE(empty, nullptr) << json << " " << atlas;
        EXPECT_EQ(empty->dumpFile(), json);
        EXPECT_TRUE(empty->getAnimations().empty());
        EXPECT_EQ(empty->setAnimation(1, "Idle", true), nullptr);
        EXPECT_EQ(empty->addAnimation(1, "Happy", false), nullptr);
        EXPECT_FLOAT_EQ(empty->getAnimationDuration("Idle"), 0);
        EXPECT_EQ(empty->findSlot("Leaf_1"), nullptr);
        EXPECT_FALSE(empty->setAttachment("Leaf_1", "leaf"));
        Scene* scene = runScene();
        scene->addChild(empty);
        frames(3);
        EXPECT_EQ(empty->getBoundingBox().size.width, 0) << json;
        EXPECT_EQ(logs.lines().size(), 1u) << json << " " << atlas;
        Director::getInstance()->reset();
        setLogToStderr(true);
    }
}

TEST_F(SkeletonNode, TracksAdvanceOnlyWhileTheNodeRuns) {
    SkeletonAnimation* node = kit();
    node->retain();
    skel::TrackEntry* e = node->setAnimation(1, "Idle", true);
    ASSERT_TRUE(e);
    Scene* scene = runScene();
    frames(30);
    EXPECT_FLOAT_EQ(e->trackTime(), 0);  // not in the scene yet
    scene->addChild(node);
    node->release();
    frames(31);
    EXPECT_NEAR(e->trackTime(), 0.5f, kFrame + 1e-4);
    node->removeFromParentAndCleanup(false);
    float t = e->trackTime();
    frames(10);
    EXPECT_FLOAT_EQ(e->trackTime(), t);
}

TEST_F(SkeletonNode, SetAndQueueAsTheScenesDoAndTheDumpShowsThem) {
    Scene* scene = runScene();
    SkeletonAnimation* node = kit();
    scene->addChild(node);
    node->setAnimation(1, "Tap", false);
    node->addAnimation(1, "Idle", true);
    node->setAnimation(0, "Wrap", true);
    nlohmann::json extra;
    node->dumpExtra(extra);
    EXPECT_EQ(extra["tracks"]["1"],
              (nlohmann::json{{"animation", "Tap"}, {"loop", false}, {"queued", {"Idle"}}}));
    EXPECT_EQ(extra["tracks"]["0"]["animation"], "Wrap");
    EXPECT_EQ(extra["hiddenSlots"], nlohmann::json::array());

    frames(62);  // Tap (1 s) has played once
    EXPECT_EQ(node->getCurrent(1)->animationName(), "Idle");
    EXPECT_EQ(node->getCurrent(1)->next(), nullptr);
    EXPECT_EQ(node->getCurrent(0)->animationName(), "Wrap");

    node->findSlot("Leaf_1")->color.a = 0;
    node->findSlot("hat")->color.a = 0;
    node->clearTrack(0);
    node->dumpExtra(extra);
    EXPECT_EQ(extra["hiddenSlots"], (nlohmann::json{"hat", "Leaf_1"}));  // in slot order
    EXPECT_FALSE(extra["tracks"].contains("0"));
    node->clearTracks();
    node->dumpExtra(extra);
    EXPECT_EQ(extra["tracks"], nlohmann::json::object());
}

TEST_F(SkeletonNode, UnknownNamesChangeNothingAndAreLoggedOnce) {
    SkeletonAnimation* node = kit();
    node->setAnimation(1, "Idle", true);
    LogCapture logs;
    setLogToStderr(false);
    EXPECT_EQ(node->setAnimation(1, "Jump", true), nullptr);
    EXPECT_EQ(node->setAnimation(1, "Jump", false), nullptr);
    EXPECT_EQ(node->addAnimation(1, "Jump", false, 0), nullptr);
    EXPECT_EQ(logs.count("Jump"), 1);
    EXPECT_EQ(node->getCurrent(1)->animationName(), "Idle");
    EXPECT_EQ(node->getCurrent(1)->next(), nullptr);
    EXPECT_EQ(node->findSlot("Tail_9"), nullptr);  // a query: quiet
    EXPECT_FALSE(node->setAttachment("Tail_9", "x"));
    EXPECT_FALSE(node->setAttachment("Tail_9", "x"));
    EXPECT_EQ(logs.count("Tail_9"), 1);
    setLogToStderr(true);
}

TEST_F(SkeletonNode, BoundingBoxFollowsTheFigureUnderTheNodeTransform) {
    SkeletonAnimation* node = kit();
    Rect b = node->getSkeletonBounds();
    ASSERT_GT(b.size.width, 0);
    // Setup pose: the tail mesh reaches the origin; the stripped head reaches 74.17 up.
    EXPECT_NEAR(b.origin.x, 0, 1e-3);
    EXPECT_NEAR(b.origin.y, 0, 1e-3);
    EXPECT_NEAR(b.getMaxY(), 70 + 4.1667f, 1e-3);
    node->setPosition(Vec2(300, 100));
    node->setScale(-2, 2);  // mirrored, as the scenes show the kitten
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 300 - 2 * b.getMaxX(), 1e-3);
    EXPECT_NEAR(box.getMaxX(), 300 - 2 * b.getMinX(), 1e-3);
    EXPECT_NEAR(box.getMinY(), 100 + 2 * b.getMinY(), 1e-3);
    EXPECT_NEAR(box.size.height, 2 * b.size.height, 1e-3);
    EXPECT_EQ(node->getPosition(), Vec2(300, 100));  // the origin stays the position
    // Hiding everything but the body shrinks the box to it on the next pose.
    for (auto& s : node->getSlots())
        if (s.data->name != "body") s.color.a = 0;
    Scene* scene = runScene();
    scene->addChild(node);
    frames(2);
    EXPECT_NEAR(node->getSkeletonBounds().size.width, 10, 1e-3);
    EXPECT_NEAR(node->getBoundingBox().size.width, 20, 1e-3);
}

TEST_F(SkeletonNode, DrawsEachShownSlotAndSkipsHiddenOnes) {
    if (!rt::renderer()) GTEST_SKIP() << "no renderer";
    Renderer* r = rt::renderer();
    SkeletonAnimation* node = kit();
    node->setPosition(Vec2(100, 100));
    auto triangles = [&] {
        r->beginFrame({0, 0, 0, 255});
        node->visit(*r, AffineTransform::identity());
        r->endFrame(false);
        return r->lastFrameStats().triangles;
    };
    EXPECT_EQ(triangles(), 7);  // body 2, head 2, hat 2, tail 1
    node->findSlot("hat")->color.a = 0;
    EXPECT_EQ(triangles(), 5);
    node->findSlot("tail")->color.a = 0;
    EXPECT_EQ(triangles(), 4);
    // Seen at once, before any update: from 0.5 s Tap takes the head away.
    node->setAnimation(1, "Tap", false)->setTrackTime(0.6f);
    EXPECT_EQ(triangles(), 2);
}

// The fixture posed a quarter into "Idle" over "Wag", with the other skin's
// hat (drawn additive) and the leaf shown, mirrored and enlarged; a broken bone chain, inherit
// mode, atlas rotation or draw order shows in the picture.
TEST_F(SkeletonNode, PosedFixtureMatchesItsGoldenPicture) {
    if (!rt::renderer()) GTEST_SKIP() << "no renderer";
    SkeletonAnimation* node = kit();
    node->setAnimation(0, "Wag", true);
    node->setAnimation(1, "Idle", true);
    node->setSkin("blue");
    node->setAttachment("Leaf_1", "leaf");
    node->getState()->update(0.5f);
    node->setPosition(Vec2(128, 40));
    node->setScale(-3, 3);
    SDL_Surface* shot = rt::picture(node, 256, 256, {40, 40, 70, 255});
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(wwgolden::matchesGolden(shot, "skeleton_kit_pose"));
    SDL_FreeSurface(shot);
}

// The arm fixture (its palm box 30 x 20 upright at x 90..110, y 100..130
// once the arm reaches its target) placed at (200, 50) and doubled.
TEST_F(SkeletonNode, BoundingBoxesInTheWorldAndTheirOutlinesOnlyInTheDebugView) {
    SkeletonAnimation* node =
        SkeletonAnimation::createWithJsonFile("ik_arm.json", "kit_old.atlas", 1);
    ASSERT_TRUE(node);
    node->setPosition(Vec2(200, 50));
    node->setScale(2, 2);
    const auto boxes = node->getBoundingBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(boxes[0].size(), 4u);
    EXPECT_NEAR(boxes[0][0].x, 200 + 2 * 110, 1e-3);
    EXPECT_NEAR(boxes[0][0].y, 50 + 2 * 100, 1e-3);
    EXPECT_EQ(node->boundingBoxAt(Vec2(200 + 2 * 100, 50 + 2 * 120)), "palm");
    EXPECT_EQ(node->boundingBoxAt(Vec2(200 + 2 * 120, 50 + 2 * 105)), "");
    // The posed box, not the setup one: "wave" sends the hand to (60, 140).
    node->setAnimation(0, "wave", false);
    EXPECT_EQ(node->boundingBoxAt(Vec2(200 + 2 * 100, 50 + 2 * 120)), "");

    if (!rt::renderer()) GTEST_SKIP() << "no renderer";
    Renderer* r = rt::renderer();
    auto triangles = [&] {
        r->beginFrame({0, 0, 0, 255});
        node->visit(*r, AffineTransform::identity());
        r->endFrame(false);
        return r->lastFrameStats().triangles;
    };
    EXPECT_EQ(triangles(), 6);  // upper arm, forearm and head
    node->setDebugBoundingBoxes(true);
    EXPECT_EQ(triangles(), 6 + 8);  // and the palm's four edges
    // Switched on for every figure made from then on.
    SkeletonAnimation::setDebugBoundingBoxesForAll(true);
    node = SkeletonAnimation::createWithJsonFile("ik_arm.json", "kit_old.atlas", 1);
    SkeletonAnimation::setDebugBoundingBoxesForAll(false);
    EXPECT_EQ(triangles(), 6 + 8);
}

// The arm posed by "wave": its hand pinned to the target up and to the left,
// the elbow bent the other way, the neck aimed at its mark; a solve that
// bends the wrong way, misses the target or keeps the setup pose shows.
TEST_F(SkeletonNode, ArmAimedByIkMatchesItsGoldenPicture) {
    if (!rt::renderer()) GTEST_SKIP() << "no renderer";
    SkeletonAnimation* node =
        SkeletonAnimation::createWithJsonFile("ik_arm.json", "kit_old.atlas", 1);
    ASSERT_TRUE(node);
    node->setAnimation(0, "wave", false);
    node->setPosition(Vec2(80, 40));
    node->setDebugBoundingBoxes(true);
    SDL_Surface* shot = rt::picture(node, 256, 256, {40, 40, 70, 255});
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(wwgolden::matchesGolden(shot, "skeleton_ik_arm"));
    SDL_FreeSurface(shot);
}

}  // namespace
