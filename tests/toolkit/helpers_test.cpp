// Scene-building helpers, the hit test, numbered names and the tap sounds.
#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"
#include "toolkit_fixture.h"

using namespace ww;

// Checks the scene-building helpers, the hit test, the number formatter and the tap sounds, mostly
// on nodes hung from the fixture's layer. The first fixture narrows the design size and lets tests
// change the tall-screen flag; both are global, so its tear-down puts them back. The hit tests
// share one box builder and vary the parent, scale and rotation around it. The formatter tests
// need no fixture, as they only compare strings.
class HelpersTest : public wwtest::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // POSX 0.5, POSY 1: a scale taken from the wrong place shows.
        director()->setDesignResolutionSize(384, 1024);
        // Saved here because the background cases overwrite this global, and a changed value would
        // leak into later tests.
        savedTall = isIphone5;
    }
    void TearDown() override {
        isIphone5 = savedTall;
        director()->setDesignResolutionSize(768, 1024);
        ToolkitTest::TearDown();
    }
    bool savedTall = false;
};

// Covers the coordinate and the Vec2 forms, each with and without a z order; leaving the z out
// gives 0.
TEST_F(HelpersTest, SpritesGetTheDesignScaleOnlyUnderALayer) {
    Sprite* onLayer = createSprite(layer, "CL_panel.png", 10, 20);
    // The parent is already at 0.5 across, so a second 0.5 here would draw this sprite at a
    // quarter of its width.
    Sprite* onSprite = createSprite(onLayer, "CL_close.png", Vec2(30, 40), 5);
    Sprite* onLayerZ = createSprite(layer, "CL_Icon.png", 50, 60, -2);
    Sprite* onLayerP = createSprite(layer, "CL_tick.png", Vec2(70, 80));
    EXPECT_EQ(onLayer->getParent(), layer);
    EXPECT_EQ(onLayer->getScaleX(), 0.5f);
    EXPECT_EQ(onLayer->getScaleY(), 1.0f);
    EXPECT_EQ(onLayer->getPosition(), Vec2(10, 20));
    EXPECT_EQ(onLayer->getLocalZOrder(), 0);
    EXPECT_EQ(onSprite->getParent(), onLayer);
    EXPECT_EQ(onSprite->getScaleX(), 1.0f) << "it inherits its parent's scale";
    EXPECT_EQ(onSprite->getPosition(), Vec2(30, 40));
    EXPECT_EQ(onSprite->getLocalZOrder(), 5);
    EXPECT_EQ(onLayerZ->getLocalZOrder(), -2);
    EXPECT_EQ(onLayerZ->getScaleX(), 0.5f);
    EXPECT_EQ(onLayerP->getPosition(), Vec2(70, 80));
    EXPECT_EQ(onLayerP->getFileName(), "CL_tick.png");
}

// The tall picture needs both the flag and a file name, and it keeps scale 1. In the other two
// cases the ordinary picture is shown with the 0.5 design scale.
TEST_F(HelpersTest, BackgroundsUseTheTallPictureOnlyWhenGivenOnATallScreen) {
    struct Case {
        bool tall;
        const char* tallFile;
        const char* shown;
        float scaleX;
    } cases[] = {
        {true, "CL_panel.png", "CL_panel.png", 1.0f},
        {true, nullptr, "Complete_PopupBg.png", 0.5f},
        {false, "CL_panel.png", "Complete_PopupBg.png", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        isIphone5 = c.tall;
        Sprite* bg = createBackground(layer, "Complete_PopupBg.png", c.tallFile);
        EXPECT_EQ(bg->getFileName(), c.shown);
        EXPECT_EQ(bg->getScaleX(), c.scaleX);
        // Half of the 384 x 1024 design size: 384 / 2 = 192 and 1024 / 2 = 512.
        EXPECT_EQ(bg->getPosition(), Vec2(192, 512)) << "centred on the window";
        EXPECT_EQ(bg->getLocalZOrder(), 0);
    }
}

// A 100 x 60 box whose position is (200, 300), centred anchor.
class HitTest : public wwtest::ToolkitTest {
protected:
    // The position is in the parent's space, so the box is centred on (200, 300) of the layer only
    // when the layer itself is the parent.
    Node* box(Node* parent, float scale = 1.0f) {
        Node* n = Node::create();
        n->setContentSize(Size(100, 60));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(200, 300);
        n->setScale(scale);
        parent->addChild(n);
        return n;
    }
};

TEST_F(HitTest, ADirectChildAnswersWithItsRealBoxEdgesIncluded) {
    // At scale 0.5 the box is 50 x 30, so it reaches 25 sideways and 15 up and down from its
    // centre. The point (160, 300) is 40 away: within the unscaled 50, but outside the real 25.
    Node* half = box(layer, 0.5f);  // covers 175..225 x 285..315
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{200, 300}, true},     {{175, 285}, true},  {{225, 315}, true}, {{174.9f, 300}, false},
        {{200, 315.1f}, false}, {{160, 300}, false},  // inside the unscaled size only
    };
    for (const Case& c : cases)
        EXPECT_EQ(isObjectIntersect(c.p, half, layer), c.inside) << c.p.x << "," << c.p.y;

    // The quarter turn swaps the sides, giving 185..215 x 275..325. So y 324 is now inside, while
    // x 222, inside before the turn, is out.
    half->setRotation(90);  // now 30 wide and 50 high
    EXPECT_TRUE(isObjectIntersect(Vec2(200, 324), half, layer));
    EXPECT_FALSE(isObjectIntersect(Vec2(222, 300), half, layer));
}

TEST_F(HitTest, ADeeperNodeAnswersWithItsUnscaledSizeAroundItsConvertedPosition) {
    Node* holder = Node::create();
    holder->setPosition(100, 50);
    holder->setScale(0.5f);
    layer->addChild(holder);
    // Both scales together would leave 25 x 15 on the layer, yet points 50 and 30 from the centre
    // must still count as inside.
    Node* inner = box(holder, 0.5f);
    // Centre: holder maps (200, 300) to (200, 200); the box is the full
    // 100 x 60 around it, whatever the scales on the way.
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{200, 200}, true},     {{150, 170}, true},     {{250, 230}, true},
        {{149.9f, 200}, false}, {{200, 230.1f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isObjectIntersect(c.p, inner, layer), c.inside) << c.p.x << "," << c.p.y;
}

TEST_F(HitTest, TheSpaceMayBeSquashedLikeAnActivityLayer) {
    layer->setScaleY(0.8f);
    Node* panel = Node::create();
    panel->setPosition(0, 0);
    layer->addChild(panel);
    // The tool is two levels below the layer, so its unscaled size counts and its top edge is 300
    // + 30 = 330. If the 0.8 squash shrank it, the edge would be at 324 and the point at 329 would
    // miss.
    Node* tool = box(panel);
    // The point is given in the layer's own (design) coordinates.
    EXPECT_TRUE(isObjectIntersect(Vec2(200, 329), tool, layer));
    EXPECT_FALSE(isObjectIntersect(Vec2(200, 331), tool, layer));
    // A null space or a null object gives false, even for the point at the box's centre.
    EXPECT_FALSE(isObjectIntersect(Vec2(200, 300), tool, nullptr));
    EXPECT_FALSE(isObjectIntersect(Vec2(200, 300), nullptr, layer));
}

TEST(FormatedString, FillsTheOneNumber) {
    EXPECT_EQ(getFormatedString("P1_Leaf_%d.png", 2), "P1_Leaf_2.png");
    EXPECT_EQ(getFormatedString("Gogolas/Gogolas_0%d", 7), "Gogolas/Gogolas_07");
    EXPECT_EQ(getFormatedString("Grms %d_Tap_1.mp3", 0), "Grms 0_Tap_1.mp3");
    EXPECT_EQ(getFormatedString("%03d%%", 5), "005%");
    // The 300-letter prefix shows that a long result comes back whole and is not cut to a fixed
    // buffer length.
    const std::string longName(300, 'a');
    EXPECT_EQ(getFormatedString((longName + "%d").c_str(), 12), longName + "12");
}

// A refused format comes back unchanged. Handing one int to a printf-style %s, %f or %ld is
// undefined behaviour, and %d_%d would read a second argument that was never passed.
TEST(FormatedString, AFormatThatDoesNotTakeOneIntegerIsNotUsed) {
    for (const char* bad : {"%s.png", "%d_%d.png", "no number", "%f", "%ld", "%"})
        EXPECT_EQ(getFormatedString(bad, 3), bad) << bad;
}

class TapSoundTest : public wwtest::ToolkitTest {};

TEST_F(TapSoundTest, BothNamesPlayTheButtonSoundOnceThroughTheEffectsVolume) {
    TapSound();
    TapButtonSound();
    const auto log = plays("Other button.mp3");
    ASSERT_EQ(log.size(), 2u);
    for (const auto& r : log) EXPECT_FALSE(r.loop);
    // At zero volume the third tap must still reach the log, so the count goes from 2 to 3.
    AudioEngine::shared().setEffectsVolume(0.0f);
    TapSound();
    EXPECT_EQ(plays("Other button.mp3").size(), 3u)
        << "the switch works by volume, never by skipping";
}
