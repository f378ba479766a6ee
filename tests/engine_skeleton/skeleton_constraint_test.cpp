// Constraints: an arm of two bones aimed at its target (both bends, half
// mixed, out of reach, soft, mirrored), a neck of one bone, a bone following
// another's transform, their keys, bounding boxes that follow the pose, and
// what a file has that is read but not applied. Every pose is worked out by
// hand from the fixtures.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/skeleton/animation_state.h"
#include "fixture.h"

using namespace ww;
using namespace ww::skel;

namespace {

constexpr float kEps = 1e-3f;

std::shared_ptr<const SkeletonData> parseText(const std::string& text) {
    return std::shared_ptr<const SkeletonData>(SkeletonData::parse(text, nullptr, 1, "test.json"));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

Vec2 worldOf(Skeleton& sk, const char* bone) {
    const Bone* b = sk.findBone(bone);
    return {b->worldX, b->worldY};
}

// The upper arm (100 long) at the origin along x, the forearm (100 long) on
// its tip, the hand on the forearm's tip.
TEST(SkeletonIk, TwoBoneArmReachesItsTarget) {
    auto d = fixture::skeleton("ik_arm.json");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->ikConstraints().size(), 2u);
    struct Case {
        const char* what;
        int bend;
        float mix;
        Vec2 target;
        bool stretch;
        float softness;
        float rootScaleX;
        float upper, lower;  // pose rotations as drawn
        Vec2 hand;           // world
    } cases[] = {
        {"bend positive: elbow below, forearm up",
         1,
         1,
         {100, 100},
         false,
         0,
         1,
         0,
         90,
         {100, 100}},
        {"bend negative: elbow above", -1, 1, {100, 100}, false, 0, 1, 90, -90, {100, 100}},
        {"half mixed, bend positive", 1, 0.5f, {100, 100}, false, 0, 1, 0, 45, {170.711f, 70.711f}},
        {"half mixed, bend negative",
         -1,
         0.5f,
         {100, 100},
         false,
         0,
         1,
         45,
         -45,
         {170.711f, 70.711f}},
        {"out of reach: straight", 1, 1, {0, 300}, false, 0, 1, 90, 0, {0, 200}},
        {"out of reach, stretching", 1, 1, {0, 300}, true, 0, 1, 90, 0, {0, 300}},
        // Soft: 20 before full reach the pair eases in, 192.64 at a full 200.
        {"soft at full reach", 1, 1, {200, 0}, false, 20, 1, -15.589f, 31.179f, {192.642f, 0}},
        // Mirrored: the same bend in the arm's own space.
        {"mirrored figure", 1, 1, {100, 100}, false, 0, -1, 0, 90, {-100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Skeleton sk(d);
        IkConstraint& arm = sk.ikConstraints()[0];
        arm.bendDirection = c.bend;
        arm.mix = c.mix;
        arm.stretch = c.stretch;
        arm.softness = c.softness;
        sk.findBone("target")->x = c.target.x;
        sk.findBone("target")->y = c.target.y;
        sk.findBone("root")->scaleX = c.rootScaleX;
        // Twice: the constraint must not creep into the animated pose.
        sk.updateWorldTransform();
        sk.updateWorldTransform();
        EXPECT_NEAR(sk.findBone("upper")->arotation, c.upper, kEps);
        EXPECT_NEAR(sk.findBone("lower")->arotation, c.lower, kEps);
        EXPECT_NEAR(worldOf(sk, "hand").x, c.hand.x, kEps);
        EXPECT_NEAR(worldOf(sk, "hand").y, c.hand.y, kEps);
        EXPECT_EQ(sk.findBone("upper")->rotation, 0);
        EXPECT_EQ(sk.findBone("lower")->rotation, 0);
    }
}

TEST(SkeletonIk, OneBoneTurnsAndCompressesOrStretches) {
    auto d = fixture::skeleton("ik_arm.json");
    struct Case {
        const char* what;
        float mix;
        float lookY;  // the target straight above the neck (50 long)
        bool compress, stretch;
        float rotation, scaleX;
    } cases[] = {
        {"turns to the target", 1, 30, false, false, 90, 1},
        {"half mixed", 0.5f, 30, false, false, 45, 1},
        {"compresses to a near target", 1, 30, true, false, 90, 0.6f},
        {"does not stretch to a near one", 1, 30, false, true, 90, 1},
        {"stretches to a far target", 1, 80, false, true, 90, 1.6f},
        {"half stretched", 0.5f, 80, false, true, 45, 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Skeleton sk(d);
        IkConstraint& head = sk.ikConstraints()[1];
        head.mix = c.mix;
        head.compress = c.compress;
        head.stretch = c.stretch;
        sk.findBone("look")->y = c.lookY;
        sk.updateWorldTransform();
        const Bone* neck = sk.findBone("neck");
        EXPECT_NEAR(neck->arotation, c.rotation, kEps);
        EXPECT_NEAR(neck->worldScaleX(), c.scaleX, kEps);
        EXPECT_NEAR(neck->worldScaleY(), 1, kEps);
    }
}

// "reach" keys the mix from 0 to 1 and the bend from positive to negative
// (stepped); "wave" moves the target and bends the other way.
TEST(SkeletonIk, KeysSetMixAndBend) {
    auto d = fixture::skeleton("ik_arm.json");
    Skeleton sk(d);
    struct Case {
        const char* animation;
        float time;
        float upper, lower;
    } cases[] = {
        {"reach", 0, 0, 0},      // mix 0: the arm as animated
        {"reach", 0.5f, 0, 45},  // half mixed, still bending positive
        {"reach", 1, 90, -90},   // the full way, bending negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        sk.resetForAnimation();
        applyAnimation(*d->findAnimation(c.animation), sk, c.time, false);
        sk.updateWorldTransform();
        EXPECT_NEAR(sk.findBone("upper")->arotation, c.upper, kEps);
        EXPECT_NEAR(sk.findBone("lower")->arotation, c.lower, kEps);
    }
    // Back to the setup pose between frames: the constraint's too.
    sk.resetForAnimation();
    sk.updateWorldTransform();
    EXPECT_NEAR(sk.findBone("lower")->arotation, 90, kEps);
    // The target at (60, 140): the hand reaches it.
    sk.resetForAnimation();
    applyAnimation(*d->findAnimation("wave"), sk, 0, false);
    sk.updateWorldTransform();
    EXPECT_NEAR(worldOf(sk, "hand").x, 60, kEps);
    EXPECT_NEAR(worldOf(sk, "hand").y, 140, kEps);
    // The elbow above the line to the target: 66.80 degrees to it, 40.40 more.
    EXPECT_NEAR(sk.findBone("upper")->arotation, 107.198f, kEps);
}

// The follower starts at the origin, unturned; the leader stands at
// (50, 20), turned 90 degrees and twice the size. The paw sits 10 along the
// follower's x axis.
TEST(SkeletonTransformConstraint, FollowsTheLeaderByItsMix) {
    const std::string text = fixture::read("transform.json");
    struct Case {
        const char* what;
        std::string json;
        float time;  // into "catch up" (its mixes go from 0 to 1), or < 0 for the setup
        Vec2 pos;
        float rotation, scale;
        Vec2 paw;
    } cases[] = {
        {"mix 1", text, -1, {50, 20}, 90, 2, {50, 40}},
        {"mix 0.5 from its keys", text, 0.5f, {25, 10}, 45, 1.5f, {35.607f, 20.607f}},
        {"mix 0 from its keys", text, 0, {0, 0}, 0, 1, {10, 0}},
        {"offsets of 10 degrees and 10 along the leader",
         replaced(text, "\"target\": \"leader\"",
                  "\"target\": \"leader\", \"rotation\": 10, \"x\": 10"),
         -1,
         {50, 40},
         100,
         2,
         {46.527f, 59.696f}},
        {"newer mix names: translation only",
         replaced(text, "\"target\": \"leader\"",
                  "\"target\": \"leader\", \"mixRotate\": 0, \"mixX\": 0.5, \"mixScaleX\": 0, "
                  "\"mixShearY\": 0"),
         -1,
         {25, 10},
         0,
         1,
         {35, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = parseText(c.json);
        ASSERT_TRUE(d);
        Skeleton sk(d);
        if (c.time >= 0) applyAnimation(*d->findAnimation("catch up"), sk, c.time, false);
        sk.updateWorldTransform();
        Bone* f = sk.findBone("follower");
        EXPECT_NEAR(f->worldX, c.pos.x, kEps);
        EXPECT_NEAR(f->worldY, c.pos.y, kEps);
        EXPECT_NEAR(f->worldRotationX(), c.rotation, kEps);
        EXPECT_NEAR(f->worldScaleX(), c.scale, kEps);
        EXPECT_NEAR(f->worldScaleY(), c.scale, kEps);
        EXPECT_NEAR(worldOf(sk, "paw").x, c.paw.x, kEps);
        EXPECT_NEAR(worldOf(sk, "paw").y, c.paw.y, kEps);
    }
}

TEST(SkeletonConstraints, BadConstraintsAreRefusedWithTheirReason) {
    const std::string arm = fixture::read("ik_arm.json");
    const std::string follow = fixture::read("transform.json");
    struct Case {
        std::string json, reason;
    } cases[] = {
        {replaced(arm, "[\"upper\", \"lower\"]", "[\"upper\", \"lower\", \"hand\"]"),
         "more than two bones"},
        {replaced(arm, "[\"upper\", \"lower\"]", "[\"upper\", \"hand\"]"), "not a child"},
        {replaced(arm, "\"target\": \"target\"", "\"target\": \"tail\""), "unknown bone \"tail\""},
        {replaced(arm, "\"ik\": {\"arm\": [{\"time\": 0, \"mix\": 0}",
                  "\"ik\": {\"leg\": [{\"time\": 0, \"mix\": 0}"),
         "unknown IK constraint \"leg\""},
        {replaced(follow, "\"bones\": [\"follower\"]", "\"bones\": []"), "has no bones"},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        setLogToStderr(false);
        EXPECT_EQ(parseText(c.json), nullptr) << c.reason;
        setLogToStderr(true);
        ASSERT_EQ(logs.lines().size(), 1u) << c.reason;
        EXPECT_NE(logs.lines()[0].find(c.reason), std::string::npos) << logs.lines()[0];
    }
}

// A constraint that needs a skin acts only while that skin is worn.
TEST(SkeletonConstraints, SkinConstraintsActOnlyInTheirSkin) {
    auto d = parseText(R"({
      "skeleton": {"spine": "4.1.17"},
      "bones": [{"name": "root"}, {"name": "neck", "parent": "root", "length": 50},
                {"name": "look", "parent": "root", "y": 30}],
      "ik": [{"name": "head", "bones": ["neck"], "target": "look", "skin": true}],
      "skins": [{"name": "default"}, {"name": "tall", "ik": ["head"]}]
    })");
    ASSERT_TRUE(d);
    Skeleton sk(d);
    sk.updateWorldTransform();
    EXPECT_NEAR(sk.findBone("neck")->arotation, 0, kEps);
    ASSERT_TRUE(sk.setSkin("tall"));
    sk.updateWorldTransform();
    EXPECT_NEAR(sk.findBone("neck")->arotation, 90, kEps);
}

// The palm's box (30 x 20 from the hand) stands upright once the arm
// reaches (100, 100): x 90..110, y 100..130.
TEST(SkeletonBoundingBox, FollowsThePoseAndHitsInsideOnly) {
    auto d = fixture::skeleton("ik_arm.json");
    Skeleton sk(d);
    sk.updateWorldTransform();
    std::vector<BoundingBoxPolygon> boxes;
    sk.boundingBoxes(boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].attachment->name, "palm");
    ASSERT_EQ(boxes[0].points.size(), 4u);
    EXPECT_NEAR(boxes[0].points[0].x, 110, kEps);
    EXPECT_NEAR(boxes[0].points[0].y, 100, kEps);
    struct Probe {
        Vec2 p;
        bool hit;
    } probes[] = {{{100, 120}, true},
                  {{91, 129}, true},
                  {{120, 105}, false},
                  {{100, 95}, false},
                  {{100, 131}, false}};
    for (const Probe& pr : probes)
        EXPECT_EQ(sk.boundingBoxAt(pr.p) != nullptr, pr.hit) << pr.p.x << ", " << pr.p.y;
    sk.findSlot("palm")->color.a = 0;  // hidden with its slot
    EXPECT_EQ(sk.boundingBoxAt({100, 120}), nullptr);
}

// A box's vertices may be keyed like a mesh's: the file loads and the box
// moves with its keys (here 40 further along the hand, so x 90..110, y 140..170).
TEST(SkeletonBoundingBox, KeyedVerticesMoveTheBox) {
    const std::string text = replaced(
        fixture::read("ik_arm.json"), "\"animations\": {",
        "\"animations\": {\n    \"grab\": {\"deform\": {\"default\": {\"palm\": {\"palm\": "
        "[{\"time\": 0, \"vertices\": [40, 0, 40, 0, 40, 0, 40, 0]}]}}}},");
    auto d = parseText(text);
    ASSERT_TRUE(d);
    Skeleton sk(d);
    applyAnimation(*d->findAnimation("grab"), sk, 0, false);
    sk.updateWorldTransform();
    EXPECT_EQ(sk.boundingBoxAt({100, 120}), nullptr);
    EXPECT_NE(sk.boundingBoxAt({100, 160}), nullptr);
}

TEST(SkeletonConstraints, WhatIsReadButNotAppliedIsLoggedOnceAtLoad) {
    const std::string arm = fixture::read("ik_arm.json");
    std::string extra =
        replaced(arm, "\"ik\": [",
                 "\"path\": [{\"name\": \"rail\", \"bones\": [\"neck\"], \"target\": \"neck\"}],\n"
                 "  \"transform\": [{\"name\": \"t\", \"bones\": [\"look\"], \"target\": \"root\", "
                 "\"local\": true}],\n  \"ik\": [");
    extra = replaced(extra, "\"palm\": {\"type\": \"boundingbox\"",
                     "\"palm\": {\"type\": \"clipping\"");
    struct Case {
        const char* what;
        std::string json;
        std::string line;  // "" for none
    } cases[] = {
        {"everything applied", arm, ""},
        {"a path, a local transform, a clipping mask", extra,
         "skeleton test.json: read but not applied: local or relative transform constraints, "
         "path constraints, clipping masks"},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        setLogToStderr(false);
        auto d = parseText(c.json);
        setLogToStderr(true);
        ASSERT_TRUE(d) << c.what;
        if (c.line.empty()) {
            EXPECT_TRUE(logs.lines().empty()) << c.what << ": " << logs.lines()[0];
        } else {
            ASSERT_EQ(logs.lines().size(), 1u) << c.what;
            EXPECT_NE(logs.lines()[0].find(c.line), std::string::npos) << logs.lines()[0];
        }
    }
}

}  // namespace
