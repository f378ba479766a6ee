// The round fade between two scenes.
#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "toolkit/TransitionRoundFade.h"
#include "toolkit_fixture.h"

using namespace ww;

class RoundFadeTest : public wwtest::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        incoming = Scene::create();
        incoming->addChild(Layer::create());
    }
    // Returns with the fade already running, one step after replaceScene, so tests take their
    // start time after this call.
    TransitionRoundFade* start(float duration) {
        auto* fade = TransitionRoundFade::create(duration, incoming);
        EXPECT_NE(fade, nullptr);
        director()->replaceScene(fade);
        step();  // the director switches to the transition
        EXPECT_EQ(director()->getRunningScene(), fade);
        return fade;
    }
    // Gives null once the fade has dropped its image, which the clean-up test relies on.
    Node* image(TransitionRoundFade* fade) {
        return fade->getChildByTag(TransitionRoundFade::kImageTag);
    }
    Scene* incoming = nullptr;
};

TEST_F(RoundFadeTest, ShrinksToTheSwapAtTheMiddleAndGrowsBack) {
    TransitionRoundFade* fade = start(1.0f);
    Node* img = image(fade);
    ASSERT_NE(img, nullptr);
    img->retain();  // the fade lets go of it in the frame it ends
    EXPECT_EQ(img->getLocalZOrder(), 2);
    EXPECT_EQ(img->getPosition(), Vec2(384, 512));
    EXPECT_FLOAT_EQ(img->getScaleX(), 17.0f);
    EXPECT_FALSE(incoming->isVisible()) << "the new scene waits for the swap";
    EXPECT_EQ(static_cast<Sprite*>(img)->getFileName(), "CCTransitionRoundFade.png");

    const double t0 = now();
    float previous = img->getScaleX();
    // The small slack stops rounding in the summed frame times from adding a 31st step before the
    // swap at 0.5 s.
    while (now() - t0 < 0.5 - 1e-6) {
        EXPECT_FALSE(incoming->isVisible()) << "at " << now() - t0;
        // Equality has to pass, because the first round compares the starting scale with itself.
        EXPECT_LE(img->getScaleX(), previous);
        previous = img->getScaleX();
        step();
    }
    EXPECT_NEAR(img->getScaleX(), 1.0f, 1e-4) << "natural size exactly at the swap";
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_FALSE(scene->isVisible()) << "the old scene is hidden at the swap";
    advance(0.25);
    // Halfway through the growth from 1 to 17 a linear scale is 1 + 16 * 0.5 = 9. One frame
    // changes it by 16 / 30, about 0.53, so a tolerance of 0.3 catches a slip of a single frame.
    EXPECT_NEAR(img->getScaleX(), 9.0f, 0.3f);
    advance(0.25);
    EXPECT_NEAR(img->getScaleX(), 17.0f, 1e-3);
    img->release();
    // The full second has passed by now, and these frames let the director hand over to the new
    // scene.
    step(2);
    EXPECT_EQ(director()->getRunningScene(), incoming);
}

TEST_F(RoundFadeTest, NothingOfTheImageRemainsOnTheNewScene) {
    TransitionRoundFade* fade = start(0.5f);
    // Holds the fade past its end, so its children can still be inspected after the director has
    // moved on.
    fade->retain();
    // 0.7 s is 42 frames, well beyond the 30 that the fade lasts.
    advance(0.7);
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_EQ(image(fade), nullptr);
    EXPECT_EQ(fade->getChildrenCount(), 0);
    // Searching by file name also finds an image that was moved into the new scene under another
    // parent.
    for (Node* n : nodesInDrawOrder(incoming)) {
        if (auto* s = dynamic_cast<Sprite*>(n)) {
            EXPECT_NE(s->getFileName(), "CCTransitionRoundFade.png");
        }
    }
    fade->release();
}

TEST_F(RoundFadeTest, KeepsTheGivenColourWithASpareZeroByte) {
    // These fades are never run; only the values stored by create are checked, with black as the
    // colour when none is given.
    auto* black = TransitionRoundFade::create(1.0f, incoming);
    EXPECT_EQ(black->getColor(), (Color4B{0, 0, 0, 0}));
    auto* tinted = TransitionRoundFade::create(1.5f, incoming, Color3B{10, 20, 30});
    EXPECT_EQ(tinted->getColor(), (Color4B{10, 20, 30, 0}));
    EXPECT_FLOAT_EQ(tinted->getDuration(), 1.5f);
    EXPECT_EQ(tinted->getInScene(), incoming);
}
