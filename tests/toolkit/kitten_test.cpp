// The kitten puppet: slots shown and hidden by alpha, animation durations,
// and what the kitten wears when each kind of scene opens.
#include <gtest/gtest.h>

#include <map>

#include "engine/skeleton/skeleton_animation.h"
#include "toolkit/GameHelpers.h"
#include "toolkit_fixture.h"

using namespace ww;

namespace {
// Loads skeleton figures onto the layer, runs the show, hide and look helpers on them, and
// compares slot alphas afterwards. A snapshot of alphas by slot name lets a test hold a changed
// figure against an untouched one. The full cat covers hiding, showing and the opening looks. A
// small figure, loaded from another resource root, covers exact durations, tints and the printed
// list.
std::map<std::string, float> alphas(SkeletonAnimation* s) {
    std::map<std::string, float> out;
    for (const auto& slot : s->getSlots()) out[slot.data->name] = slot.color.a;
    return out;
}
// Plain case-sensitive search anywhere in the name, the same rule the tests expect of
// HideSlotSubStr.
bool contains(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}
}  // namespace

class KittenTest : public wwtest::ToolkitTest {
protected:
    // Each call adds another figure to the same layer, so a test can hold several at once.
    // ASSERT_NE cannot be used in a function that returns a value, so callers check for null
    // themselves.
    SkeletonAnimation* kitten() {
        SkeletonAnimation* k =
            createSkeletonAnimation(layer, "Cat.json", "Cat.atlas", 0.7f, Vec2(384, 200), 3);
        EXPECT_NE(k, nullptr);
        return k;
    }
};

TEST_F(KittenTest, IsPlacedScaledAndStill) {
    SkeletonAnimation* k = kitten();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->getParent(), layer);
    EXPECT_EQ(k->getLocalZOrder(), 3);
    EXPECT_EQ(k->getPosition(), Vec2(384, 200));
    EXPECT_FLOAT_EQ(k->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(k->getScaleY(), 0.7f);
    // Nothing plays on either track, so the figure stands still until an animation is set.
    EXPECT_EQ(k->getCurrent(1), nullptr);
    EXPECT_EQ(k->getCurrent(0), nullptr);
    // A missing figure is an empty one, placed like any other, so no scene trips on it.
    SkeletonAnimation* missing =
        createSkeletonAnimation(layer, "NoSuchCat.json", "NoSuchCat.atlas", 1, Vec2(5, 6), 0);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getParent(), layer);
    EXPECT_EQ(missing->getPosition(), Vec2(5, 6));
    EXPECT_TRUE(missing->getAnimations().empty());
}

TEST_F(KittenTest, HidingBySubstringTouchesExactlyTheMatchingSlots) {
    // The counts belong to the slot names in Cat.json and must change with them. The lower-case
    // "hat" matches none, which pins down case sensitivity.
    struct Case {
        const char* text;
        int hidden;
    } cases[] = {{"Hat", 9},     {"Durt_", 4}, {"Gogolas", 10}, {"Dress", 23},
                 {"Collars", 9}, {"hat", 0},   {"Leaf_", 2}};
    SkeletonAnimation* fresh = kitten();
    ASSERT_NE(fresh, nullptr);
    const auto setup = alphas(fresh);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new figure for each case; on a shared one, slots hidden by the previous text would
        // fail the unchanged check.
        SkeletonAnimation* k = kitten();
        ASSERT_NE(k, nullptr);
        HideSlotSubStr(k, c.text);
        int hidden = 0;
        for (const auto& [name, a] : alphas(k)) {
            if (contains(name, c.text)) {
                EXPECT_EQ(a, 0.0f) << name;
                ++hidden;
            } else {
                EXPECT_EQ(a, setup.at(name)) << name << " should not change";
            }
        }
        // Without this count, a text that matched no slot would pass the loop without one alpha
        // being tested for zero.
        EXPECT_EQ(hidden, c.hidden);
    }
}

TEST_F(KittenTest, OnlyTheAlphaChanges) {
    SkeletonAnimation* k = kitten();
    ASSERT_NE(k, nullptr);
    skel::Slot* hat = k->findSlot("Hat/Hat _3");
    ASSERT_NE(hat, nullptr);
    const auto attachment = hat->attachment;
    // A copy, because hat points at the live slot that the next call changes.
    const Color4F before = hat->color;
    HideSlotSubStr(k, "Hat");
    EXPECT_EQ(hat->color.r, before.r);
    EXPECT_EQ(hat->color.g, before.g);
    EXPECT_EQ(hat->color.b, before.b);
    // The attachment stays in place while hidden, so raising the alpha is enough to bring the slot
    // back.
    EXPECT_EQ(hat->attachment, attachment);
}

TEST_F(KittenTest, ShowingOneGoggleAfterHidingThemAll) {
    SkeletonAnimation* k = kitten();
    ASSERT_NE(k, nullptr);
    HideSlotSubStr(k, "Gogolas");
    // ShowSlot goes by the full name, so one goggle returns and the rest stay hidden. Unknown
    // names, as in the next two calls, change nothing.
    ShowSlot(k, "Gogolas/Gogolas_10");
    ShowSlot(k, "Gogolas/Gogolas_11");  // not a slot: ignored
    HideSlot(k, "Gogolas/NoSuch");
    for (const auto& [name, a] : alphas(k)) {
        if (contains(name, "Gogolas")) {
            EXPECT_EQ(a, name == "Gogolas/Gogolas_10" ? 1.0f : 0.0f) << name;
        }
    }
}

TEST_F(KittenTest, EachSceneOpensWithItsOwnLookWhateverAnotherKittenWore) {
    const auto setup = alphas(kitten());
    // A kitten half cleaned and dressed in one scene...
    SkeletonAnimation* before = kitten();
    ASSERT_NE(before, nullptr);
    // These changes must stay with this one figure. If figures loaded from the same files shared
    // slot colours, they would turn up in the kittens made below.
    HideSlot(before, "Leaf_1");
    HideSlot(before, "Durt_2");
    ShowSlot(before, "Hat/Hat _2");

    struct Case {
        KittenLook look;
        // Expected alpha of the leaf and dirt slots: the bath keeps them, and the two clean looks
        // must both end with them hidden.
        float messAlpha;
    } cases[] = {
        {KittenLook::Bath, 1.0f}, {KittenLook::Clean, 0.0f}, {KittenLook::CleanBySubstr, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.look));
        SkeletonAnimation* k = kitten();
        ASSERT_NE(k, nullptr);
        SetUpKittenLook(k, c.look);
        for (const auto& [name, a] : alphas(k)) {
            const bool mess = contains(name, "Leaf_") || contains(name, "Durt_");
            const bool outfit = contains(name, "Hat") || contains(name, "Gogolas") ||
                                contains(name, "Dress") || contains(name, "Collars");
            // Mess is decided first, then the outfit, which is hidden in every look; a slot in
            // neither group must keep its set-up alpha.
            const float expected = mess ? c.messAlpha : outfit ? 0.0f : setup.at(name);
            EXPECT_EQ(a, expected) << name;
        }
    }
}

// A small hand-made skeleton whose names and durations are known.
class MiniKittenTest : public wwtest::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The root belongs to the shared FileUtils, so it must change before the load below and be
        // put back afterwards.
        FileUtils::shared().setResourceRoot(WW_TOOLKIT_FIXTURES);
        mini = createSkeletonAnimation(layer, "kitten_mini.json", "kitten_mini.atlas", 1.0f, Vec2(),
                                       0);
        ASSERT_NE(mini, nullptr);
    }
    // GoogleTest runs this even when the assertion in SetUp fails, so the root goes back in that
    // case too.
    void TearDown() override {
        FileUtils::shared().setResourceRoot(WW_RESOURCES_DIR);
        ToolkitTest::TearDown();
    }
    SkeletonAnimation* mini = nullptr;
};

TEST_F(MiniKittenTest, DurationsByExactName) {
    EXPECT_FLOAT_EQ(GetAnimationDuration(mini, "Idle"), 1.5f);
    EXPECT_FLOAT_EQ(GetAnimationDuration(mini, "Tap"), 0.75f)
        << "not Tap_Long, which starts the same";
    EXPECT_FLOAT_EQ(GetAnimationDuration(mini, "Tap_Long"), 2.25f);
    // A wrong case, an unknown name and a null skeleton all give 0 and no error.
    EXPECT_EQ(GetAnimationDuration(mini, "tap"), 0.0f);
    EXPECT_EQ(GetAnimationDuration(mini, "Missing"), 0.0f);
    EXPECT_EQ(GetAnimationDuration(nullptr, "Idle"), 0.0f);
}

TEST_F(MiniKittenTest, SubstringMatchIsCaseSensitiveAndLeavesColoursAlone) {
    HideSlotSubStr(mini, "Hat");
    const auto a = alphas(mini);
    EXPECT_EQ(a.at("Hat/Hat _1"), 0.0f);
    EXPECT_EQ(a.at("Hat/Hat _2"), 0.0f);
    EXPECT_EQ(a.at("TopHat"), 0.0f) << "anywhere in the name";
    EXPECT_EQ(a.at("hat_band"), 1.0f) << "case-sensitive";
    EXPECT_EQ(a.at("Body"), 1.0f);
    skel::Slot* tinted = mini->findSlot("Hat/Hat _2");
    // 0x20 / 255 is about 0.125 and 0x60 / 255 about 0.376. The tolerance is finer than one colour
    // step of 1 / 255, so even a small change of tint shows.
    EXPECT_NEAR(tinted->color.r, 0x20 / 255.0f, 1e-3);
    EXPECT_NEAR(tinted->color.b, 0x60 / 255.0f, 1e-3);
    ShowSlot(mini, "Hat/Hat _2");
    EXPECT_EQ(tinted->color.a, 1.0f);
}

TEST_F(MiniKittenTest, PrintsEveryAnimationWithItsDuration) {
    LogCapture capture;
    PrintAllAnimation(mini);
    EXPECT_EQ(capture.count("Idle,1.500000"), 1);
    EXPECT_EQ(capture.count("Tap,0.750000"), 1);
    EXPECT_EQ(capture.count("Tap_Long,2.250000"), 1);
    // Three lines for three animations: nothing is printed twice and nothing else is logged during
    // the call.
    EXPECT_EQ(capture.lines().size(), 3u);
}
