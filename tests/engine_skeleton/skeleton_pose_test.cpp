// Posing: bone world transforms under each inherit mode, attachment
// geometry, and every timeline kind at chosen times, against values worked
// out by hand from the fixture files.
#include <gtest/gtest.h>

#include "engine/skeleton/animation_state.h"
#include "fixture.h"

using namespace ww;
using namespace ww::skel;

namespace {

constexpr float kEps = 1e-4f;

void expectNear(Vec2 got, Vec2 want, float eps = kEps) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

TEST(SkeletonPose, SetupWorldTransformsFollowEachInheritMode) {
    auto d = fixture::skeleton("kit_old.json");
    ASSERT_TRUE(d);
    Skeleton sk(d);
    sk.updateWorldTransform();
    // big is turned 90 degrees and scaled 2; its children show what each
    // inherit mode keeps of that.
    struct Case {
        const char* bone;
        float wx, wy, a, b, c, d;
    } cases[] = {
        {"body", 10, 20, 0, -1, 1, 0},
        {"head", 10, 70, 1, 0, 0, 1},  // -90 under +90: upright again
        {"big", 0, 0, 0, -2, 2, 0},
        {"fixed", 0, 20, 1, 0, 0, 1},     // only the translation
        {"norot", -20, 0, 2, 0, 0, 2},    // the scale, not the rotation
        {"noscale", 0, 10, 0, -1, 1, 0},  // the rotation, not the scale
        {"sheared", 0, 0, 1, -0.5f, 0, 0.8660254f},
    };
    for (const Case& c : cases) {
        Bone* b = sk.findBone(c.bone);
        ASSERT_TRUE(b) << c.bone;
        EXPECT_NEAR(b->worldX, c.wx, kEps) << c.bone;
        EXPECT_NEAR(b->worldY, c.wy, kEps) << c.bone;
        EXPECT_NEAR(b->a, c.a, kEps) << c.bone;
        EXPECT_NEAR(b->b, c.b, kEps) << c.bone;
        EXPECT_NEAR(b->c, c.c, kEps) << c.bone;
        EXPECT_NEAR(b->d, c.d, kEps) << c.bone;
    }
}

TEST(SkeletonPose, RegionQuadsAndMeshesInSkeletonSpace) {
    auto d = fixture::skeleton("kit_old.json", "kit_old.atlas");
    Skeleton sk(d);
    SlotGeometry g;
    // body: 20 x 10 on a bone at (10, 20) turned 90 degrees.
    ASSERT_TRUE(sk.slotGeometry(*sk.findSlot("body"), g));
    ASSERT_EQ(g.positions.size(), 4u);
    expectNear(g.positions[0], {15, 10});
    expectNear(g.positions[1], {15, 30});
    expectNear(g.positions[2], {5, 30});
    expectNear(g.positions[3], {5, 10});
    EXPECT_EQ(g.indices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));

    // head: 10 x 10 at x 5 on an upright bone at (10, 70), turned 90; the
    // atlas stripped it to 10 x 16 of 12 x 20 (offset 1, 2), so the quad
    // covers 10/12 of the width and 16/20 of the height, then turns.
    ASSERT_TRUE(sk.slotGeometry(*sk.findSlot("head"), g));
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (Vec2 p : g.positions) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(maxX - minX, 8, kEps);
    EXPECT_NEAR(maxY - minY, 10 * 10 / 12.f, kEps);
    EXPECT_NEAR(minX, 11, kEps);
    EXPECT_NEAR(minY, 70 - 4.16667f, 1e-3);
    // Its first corner is the packed part's bottom-left in the original image.
    Vec2 uv = g.region->mapToPage(g.uvs[0].x, g.uvs[0].y, 128, 64);
    EXPECT_NEAR(uv.x * 128, 48, 1e-3);
    EXPECT_NEAR(uv.y * 64, 10, 1e-3);

    ASSERT_TRUE(sk.slotGeometry(*sk.findSlot("tail"), g));
    EXPECT_EQ(g.positions.size(), 3u);
    expectNear(g.positions[1], {4, 0});
    EXPECT_FALSE(sk.slotGeometry(*sk.findSlot("Leaf_1"), g));  // no attachment
}

TEST(SkeletonPose, WeightedMeshBlendsItsBones) {
    auto d = fixture::skeleton("kit_new.json");
    Skeleton sk(d);
    SlotGeometry g;
    ASSERT_TRUE(sk.slotGeometry(*sk.findSlot("weighted"), g));
    ASSERT_EQ(g.positions.size(), 3u);
    expectNear(g.positions[0], {100, 0});  // all on bone a at (100, 0)
    expectNear(g.positions[1], {55, 50});  // half a (+10, 0), half b at (0, 100)
    expectNear(g.positions[2], {0, 105});  // all on b, 5 up
}

TEST(SkeletonPose, BoundsLeaveOutSlotsWithAlphaZero) {
    auto d = fixture::skeleton("kit_old.json");
    Skeleton sk(d);
    for (auto& s : sk.slots())
        if (s.data->name != "body") s.color.a = 0;
    Rect r = sk.bounds();
    EXPECT_NEAR(r.origin.x, 5, kEps);
    EXPECT_NEAR(r.origin.y, 10, kEps);
    EXPECT_NEAR(r.size.width, 10, kEps);
    EXPECT_NEAR(r.size.height, 20, kEps);
    sk.findSlot("body")->color.a = 0;
    EXPECT_EQ(sk.bounds().size, Size());
}

struct Posed {
    std::shared_ptr<const SkeletonData> data;
    Skeleton sk;
    explicit Posed(std::shared_ptr<const SkeletonData> d) : data(d), sk(d) {}
    void at(const char* anim, float t, bool loop = false) {
        sk.resetForAnimation();
        applyAnimation(*data->findAnimation(anim), sk, t, loop);
        sk.updateWorldTransform();
    }
};

TEST(SkeletonPose, OlderLayoutBoneTimelinesLinearSteppedBezierAndShortestTurn) {
    Posed p(fixture::skeleton("kit_old.json"));
    p.at("Idle", 0.5f);
    EXPECT_NEAR(p.sk.findBone("body")->rotation, 90 + 45, kEps);  // linear 0 -> 90 over 1 s
    EXPECT_NEAR(p.sk.findBone("body")->x, 10, kEps);              // stepped: still the first key
    // Bezier (0.25, 0, 0.75, 1) over 2 s: a quarter of the time is 18.2356 % of the way.
    EXPECT_NEAR(p.sk.findBone("head")->rotation, -90 + 18.2356f, 1e-3);
    EXPECT_NEAR(p.sk.findBone("head")->scaleX, 1.5f, kEps);
    EXPECT_NEAR(p.sk.findBone("head")->scaleY, 0.875f, kEps);
    p.at("Idle", 1);
    EXPECT_NEAR(p.sk.findBone("body")->x, 20, kEps);
    EXPECT_NEAR(p.sk.findBone("head")->rotation, -90 + 50, 1e-3);  // the curve is symmetric
    p.at("Idle", 2.5f, true);                                      // looping wraps to 0.5
    EXPECT_NEAR(p.sk.findBone("body")->rotation, 135, kEps);
    p.at("Idle", 7);  // not looping: the last key
    EXPECT_NEAR(p.sk.findBone("body")->rotation, 180, kEps);

    // 170 -> -170 turns 20 degrees through 180, not 340 through 0.
    p.at("Wrap", 0.5f);
    EXPECT_NEAR(std::remainder(p.sk.findBone("body")->rotation - (90 + 180), 360.f), 0, kEps);
    EXPECT_NEAR(p.sk.findBone("sheared")->shearX, 10, kEps);
    EXPECT_NEAR(p.sk.findBone("sheared")->shearY, 35, kEps);
    EXPECT_NEAR(p.sk.findBone("body")->c, -1, kEps);  // the world transform follows the pose
}

TEST(SkeletonPose, OlderLayoutSlotTimelinesDrawOrderAndDeform) {
    Posed p(fixture::skeleton("kit_old.json"));
    Slot* head = p.sk.findSlot("head");
    p.at("Tap", 0.1f);
    EXPECT_EQ(head->attachment->name, "head_closed");
    EXPECT_EQ(p.sk.drawOrder(), (std::vector<int>{0, 1, 2, 3, 4}));  // before the draw order key
    p.at("Tap", 0.5f);
    EXPECT_EQ(head->attachment, nullptr);
    EXPECT_NEAR(head->color.r, 0.5f, kEps);
    EXPECT_NEAR(head->color.a, 0.5f, kEps);
    EXPECT_EQ(p.sk.drawOrder(), (std::vector<int>{1, 2, 0, 3, 4}));  // body moved two places on
    p.at("Idle", 0.5f);
    EXPECT_EQ(head->attachment->name, "head");  // back to the setup attachment
    EXPECT_EQ(p.sk.drawOrder(), (std::vector<int>{0, 1, 2, 3, 4}));

    Slot* tail = p.sk.findSlot("tail");
    p.at("Wag", 0.5f);  // the first key is stepped: the mesh as stored
    EXPECT_EQ(tail->deform, (std::vector<float>{0, 0, 4, 0, 0, 4}));
    p.at("Wag", 1.5f);  // half-way from (2, 2 | ...) to (... | 1, 5)
    ASSERT_EQ(tail->deform.size(), 6u);
    const float want[6] = {1, 1, 4, 0, 0.5f, 4.5f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(tail->deform[size_t(i)], want[i], kEps) << i;
    SlotGeometry g;
    p.sk.slotGeometry(*tail, g);
    expectNear(g.positions[0], {1, 1});
}

TEST(SkeletonPose, NewerLayoutValuesCurvesPerValueColourAlphaAndDeform) {
    Posed p(fixture::skeleton("kit_new.json"));
    p.at("Move", 0.5f);
    Bone* a = p.sk.findBone("a");
    // x eases in hard (control points at value 0): 1.25 of 10 at half time;
    // y eases out (control points at 20): 17.5 of 20.
    EXPECT_NEAR(a->x, 100 + 1.25f, 1e-3);
    EXPECT_NEAR(a->y, 17.5f, 1e-3);
    EXPECT_NEAR(a->rotation, 180, kEps);  // newer files turn the whole way: 0 -> 360
    EXPECT_NEAR(p.sk.findBone("b")->scaleX, 2, kEps);
    const Color4F& c = p.sk.findSlot("plain")->color;
    EXPECT_NEAR(c.r, 1, kEps);
    EXPECT_NEAR(c.g, 0.5f, kEps);
    EXPECT_NEAR(c.a, 0.5f, kEps);
    EXPECT_NEAR(p.sk.findSlot("fade")->color.a, 0.5f, kEps);
    const auto& deform = p.sk.findSlot("plain")->deform;
    ASSERT_EQ(deform.size(), 8u);
    EXPECT_NEAR(deform[2], 12, kEps);
    EXPECT_NEAR(deform[3], 3, kEps);
    // A linked mesh shares its parent's geometry and deform keys.
    ASSERT_TRUE(p.sk.setAttachment("plain", "copy"));
    p.at("Move", 1);
    SlotGeometry g;
    ASSERT_TRUE(p.sk.slotGeometry(*p.sk.findSlot("plain"), g));
    expectNear(g.positions[1], {14, 6});
}

// Timelines of one bone or slot that set the same value apply in the order
// the file gives them: the last one written wins, whichever name sorts first.
TEST(SkeletonPose, TimelinesApplyInFileOrder) {
    Posed p(fixture::skeleton("timeline_order.json"));
    ASSERT_TRUE(p.data);
    struct Case {
        const char* animation;
        float alpha, x;
    } cases[] = {{"RgbaThenAlpha", 0.25f, 10}, {"AlphaThenRgba", 1, 50}};
    for (const Case& c : cases) {
        p.at(c.animation, 0.5f);
        EXPECT_NEAR(p.sk.findSlot("paint")->color.a, c.alpha, kEps) << c.animation;
        EXPECT_NEAR(p.sk.findBone("arm")->x, c.x, kEps) << c.animation;
        EXPECT_NEAR(p.sk.findBone("arm")->y, 20, kEps) << c.animation;
    }
}

TEST(SkeletonPose, SkinsSwapAttachmentsAndFallBackToTheDefault) {
    auto d = fixture::skeleton("kit_old.json");
    Skeleton sk(d);
    EXPECT_FLOAT_EQ(sk.findSlot("hat")->attachment->width, 2);
    ASSERT_TRUE(sk.setSkin("blue"));
    EXPECT_FLOAT_EQ(sk.findSlot("hat")->attachment->width, 6);
    EXPECT_EQ(sk.findSlot("body")->attachment->name, "body");  // from the default skin
    EXPECT_FALSE(sk.setSkin("red"));
    EXPECT_FALSE(sk.setAttachment("hat", "crown"));
    EXPECT_TRUE(sk.setAttachment("Leaf_1", "leaf"));
    EXPECT_EQ(sk.findSlot("Leaf_1")->attachment->name, "leaf");
}

}  // namespace
