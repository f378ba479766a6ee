// Node geometry: transforms, bounding boxes and conversions, including the
// tall-screen layer squashed to 0.8 in y about its centre.
#include "engine_fixture.h"

namespace ww::test {
namespace {

class Nodes : public EngineTest {};

// Compares within a thousandth of a point, since the boxes come out of float arithmetic.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3f);
    EXPECT_NEAR(r.origin.y, y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

// One node setup and the box expected in its parent's space. The rotation is in degrees, clockwise
// when positive.
struct BoxCase {
    const char* name;
    Vec2 pos, anchor;
    Size size;
    float sx, sy, rotation;
    Rect box;
};

// Its name, so that the test names stay the same from one build to the next.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoundingBox : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBox, IsTheBoxOfTheContentInTheParent) {
    const BoxCase& c = GetParam();
    // The node gets no parent: its box in parent space follows from its own position, anchor,
    // scale and rotation.
    Node* n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.pos);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rotation);
    expectRect(n->getBoundingBox(), c.box.origin.x, c.box.origin.y, c.box.size.width,
               c.box.size.height);
}

// The box starts at the position minus anchor times scaled size: "centred" gives 200 - 50 = 150
// and 300 - 25 = 275, "scaled" gives 200 - 100 = 100 and 300 - 12.5 = 287.5. A mirrored node runs
// left from its position, yet its box keeps a positive width, 100 to 200. The quarter turn lays
// the 100-long side along y from -100 to 0. Scaling to zero leaves a flat box at the anchor's
// height, 500, not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Nodes, BoundingBox,
    ::testing::Values(
        BoxCase{"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {10, 20, 100, 50}},
        BoxCase{"centred", {200, 300}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {150, 275, 100, 50}},
        BoxCase{"scaled about the anchor",
                {200, 300},
                {0.5f, 0.5f},
                {100, 50},
                2,
                0.5f,
                0,
                {100, 287.5f, 200, 25}},
        BoxCase{"mirrored", {200, 300}, {0, 0}, {100, 50}, -1, 1, 0, {100, 300, 100, 50}},
        BoxCase{"quarter turn clockwise", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, {0, -100, 50, 100}},
        BoxCase{"top anchor scaled to zero",
                {50, 500},
                {0.5f, 1},
                {40, 80},
                1,
                0,
                0,
                {30, 500, 40, 0}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "scaled about
        // the anchor" becomes "scaled_about_the_anchor".
        std::string s = info.param.name;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(Nodes, PositiveRotationTurnsClockwiseOnScreen) {
    Node* n = Node::create();
    n->setRotation(90);
    // The node's +x axis points down the screen (y up) after a clockwise quarter turn.
    Vec2 p = n->convertToWorldSpace(Vec2(10, 0));
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, -10, 1e-4f);
    // The opposite turn must point the same axis up, so a rotation that ignored the sign would
    // fail here.
    n->setRotation(-90);
    p = n->convertToWorldSpace(Vec2(10, 0));
    EXPECT_NEAR(p.y, 10, 1e-4f);
}

TEST_F(Nodes, SquashedFullWindowLayerKeepsItsCornerAndShrinksAboutItsCentre) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->setScaleY(0.8f);
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    // The height shrinks to 1024 * 0.8 = 819.2, and the missing 204.8 is shared equally by both
    // edges, which puts the bottom at 102.4. The position still reads (0, 0), so it does not tell
    // where the drawn corner is.
    expectRect(layer->getBoundingBox(), 0, 102.4f, 768, 819.2f);
    // The centre stays put; the top and bottom edges move in by 10%.
    Vec2 c = layer->convertToWorldSpace(Vec2(384, 512));
    EXPECT_NEAR(c.x, 384, 1e-3f);
    EXPECT_NEAR(c.y, 512, 1e-3f);

    Sprite* s = Sprite::createWithTexture(solidTexture(40, 20, "probe"));
    // Centred here, the 40 x 20 sprite has its lower left corner at (80, 890) in the layer. The
    // layer's scale does not show in the first box below; in world space the bottom moves to 512 +
    // 378 * 0.8 = 814.4 and the height becomes 16.
    s->setPosition(100, 900);
    layer->addChild(s);
    expectRect(s->getBoundingBox(), 80, 890, 40, 20);  // in the layer
    expectRect(s->getWorldBoundingBox(), 80, 512 + (890 - 512) * 0.8f, 40, 16);
}

TEST_F(Nodes, TouchFromTheWindowReachesANodeInsideTheSquashedLayerAndBack) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    scene->addChild(layer);
    Node* inner = Node::create();
    // Unscaled and unrotated in the layer, this node just shifts the origin: layer point (100,
    // 900) is (100 - 50, 900 - 60) = (50, 840) in it.
    inner->setPosition(50, 60);
    layer->addChild(inner);
    // A window of half the design size, y down.
    director()->setFrameSize(384, 512);

    Vec2 inLayer, inInner, back;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        // The conversions run inside the callback, while the touch is at hand; the results are
        // checked after the frame.
        inLayer = layer->convertTouchToNodeSpace(t);
        inInner = inner->convertTouchToNodeSpace(t);
        back = layer->convertToWorldSpace(inLayer);
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    // Layer point (100, 900) is at design (100, 822.4), window (50, 100.8).
    director()->queueTouchFromWindow(TouchPhase::Began, 0, Vec2(50, 100.8f));
    // The expected numbers go back through the same steps: design y is 1024 - 100.8 * 2 = 822.4,
    // and undoing the squash gives 512 + (822.4 - 512) / 0.8 = 900.
    frames(1);
    EXPECT_NEAR(inLayer.x, 100, 1e-2f);
    EXPECT_NEAR(inLayer.y, 900, 1e-2f);
    EXPECT_NEAR(inInner.x, 50, 1e-2f);
    EXPECT_NEAR(inInner.y, 840, 1e-2f);
    EXPECT_NEAR(back.x, 100, 1e-2f);
    EXPECT_NEAR(back.y, 822.4f, 1e-2f);
}

TEST_F(Nodes, ConversionsRoundTripThroughAChainOfTransforms) {
    Node* a = Node::create();
    a->setPosition(300, 400);
    a->setRotation(30);
    // An uneven scale over a rotated child also skews it, so the way back needs the inverse of the
    // full transform; undoing position, angle and scale one by one would not do. No scale here is
    // zero, as such a transform has no inverse.
    a->setScale(1.5f, 0.75f);
    Node* b = Node::create();
    b->setContentSize(Size(60, 40));
    // In points the anchor is (0.25 * 60, 0.75 * 40) = (15, 30), the point that the AR check below
    // expects to find at (0, 0).
    b->setAnchorPoint(Vec2(0.25f, 0.75f));
    b->setPosition(-20, 35);
    b->setRotation(-72);
    b->setScale(0.6f);
    a->addChild(b);
    // The middle point lies outside the content box: conversions are not limited to the node's own
    // area.
    for (Vec2 p : {Vec2(0, 0), Vec2(12.5f, -7), Vec2(60, 40)}) {
        Vec2 w = b->convertToWorldSpace(p);
        EXPECT_TRUE(b->convertToNodeSpace(w).fuzzyEquals(p, 1e-3f));
    }
    // AR conversions are relative to the anchor point.
    EXPECT_TRUE(b->convertToNodeSpaceAR(b->convertToWorldSpace(Vec2(15, 30)))
                    .fuzzyEquals(Vec2(0, 0), 1e-3f));
    // The world box of b holds its four corners.
    Rect box = b->getWorldBoundingBox();
    for (Vec2 p : {Vec2(0, 0), Vec2(60, 0), Vec2(0, 40), Vec2(60, 40)}) {
        Vec2 w = b->convertToWorldSpace(p);
        // The box is widened by 0.001 on every side, because a corner lies right on its edge and
        // rounding could put it just outside.
        EXPECT_TRUE(Rect(box.origin.x - 1e-3f, box.origin.y - 1e-3f, box.size.width + 2e-3f,
                         box.size.height + 2e-3f)
                        .containsPoint(w));
    }
}

TEST_F(Nodes, OpacityAndColourCascadeOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    // The parent's values are set but not yet passed on, so the child still shows its own
    // defaults.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    child->setOpacity(200);
    EXPECT_EQ(child->getOpacity(), 200);
    // The child's own opacity stays 200; the shown one is multiplied by the parent's in whole
    // numbers: 200 * 128 / 255 = 100, rounded down. White times the parent's red gives red.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
}

TEST_F(Nodes, SpriteFromAMissingFileIsAnEmptySpriteNotNull) {
    // Has to be in place before the first create, whose report it counts.
    LogCapture log;
    Sprite* s = Sprite::create("no such picture.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(s->getFileName(), "no such picture.png");
    Sprite* again = Sprite::create("no such picture.png");
    ASSERT_NE(again, nullptr);
    // Two sprites asked for the missing file, but it is reported just once.
    EXPECT_EQ(log.count("no such picture.png"), 1);
}

TEST_F(Nodes, ChildrenAreFoundAndRemovedByTagWithCleanup) {
    Scene* scene = runScene();
    Node* a = Node::create();
    scene->addChild(a, 3, 333);
    EXPECT_EQ(a->getTag(), 333);
    EXPECT_EQ(a->getLocalZOrder(), 3);
    EXPECT_EQ(scene->getChildByTag(333), a);
    EXPECT_TRUE(a->isRunning());
    int fired = 0;
    a->schedule([&](float) { ++fired; }, "tick");
    a->runAction(MoveBy::create(1, Vec2(10, 0)));
    // Once removed, the node has no parent holding it; this reference keeps it valid for the
    // checks that follow.
    RefPtr<Node> keep(a);
    scene->removeChildByTag(333);
    EXPECT_EQ(scene->getChildByTag(333), nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(a->isScheduled("tick"));
    EXPECT_EQ(a->getNumberOfRunningActions(), 0);
    // No frame ran before the removal, so any call counted here would come from a timer that
    // outlived the cleanup.
    frames(2);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace ww::test
