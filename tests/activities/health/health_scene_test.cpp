// The clinic as it opens, its two-page panel, and its ending.
#include <SDL.h>

#include "engine/render/renderer.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/render_target.h"
#include "golden.h"
#include "health_fixture.h"
#include "screens/LevelScreen.h"

namespace wwtest {
namespace {

using ww::Vec2;

TEST_F(HealthTest, OpensWithTheKittenAloneInTheClinic) {
    EXPECT_EQ(playsOf("come here my sweety.mp3"), 1);
    EXPECT_EQ(whichLevel, 2);
    EXPECT_EQ(health->kitten->getPosition(), Vec2(487, 70));
    EXPECT_FLOAT_EQ(health->kitten->getScaleX(), -1.2f);
    EXPECT_EQ(track1(), "Idle");
    EXPECT_EQ(health->checkList->icon->getPosition(), Vec2(700, 570));
    EXPECT_FLOAT_EQ(health->getScaleY(), 0.8f);
    for (ww::Node* hidden :
         {static_cast<ww::Node*>(health->heightBoard),
          static_cast<ww::Node*>(health->weighingMachine),
          static_cast<ww::Node*>(health->stopButton), static_cast<ww::Node*>(health->xrayPicture),
          static_cast<ww::Node*>(health->xrayFrame)})
        EXPECT_FALSE(hidden->isVisible());
    for (ww::Node* closed :
         {static_cast<ww::Node*>(health->weightCard), static_cast<ww::Node*>(health->heightCard),
          static_cast<ww::Node*>(health->heartbeatCard),
          static_cast<ww::Node*>(health->temperatureCard),
          static_cast<ww::Node*>(health->eyePopups[0]),
          static_cast<ww::Node*>(health->eyePopups[1])})
        EXPECT_FLOAT_EQ(closed->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(health->hangingMeat->getScaleY(), 0.0f);
    // The frame erases where it is drawn; the copy lies over the x-ray picture.
    EXPECT_EQ(health->xrayFrame->getBlendFunc(),
              (ww::BlendFunc{ww::blend::ZERO, ww::blend::ONE_MINUS_SRC_ALPHA}));
    ASSERT_NE(health->xrayCopy, nullptr);
    EXPECT_EQ(health->xrayCopy->getLocalZOrder(), health->xrayPicture->getLocalZOrder());
    EXPECT_GT(health->xrayCopy->getOrderOfArrival(), health->xrayPicture->getOrderOfArrival());
}

TEST_F(HealthTest, PanelTurnsBetweenTwoPagesOnly) {
    const double t = now();
    tap(health->toolPanel.pager.next->getPosition());
    advance(0.6);
    EXPECT_EQ(health->page(), 1);
    EXPECT_EQ(health->toolPanel.pager.next->getOpacity(), 150);
    EXPECT_EQ(health->toolPanel.pager.previous->getOpacity(), 255);
    EXPECT_FLOAT_EQ(health->toolPanel.tools[1].icon->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(health->toolPanel.tools[4].icon->getScaleX(), 1.0f);
    tap(health->toolPanel.pager.next->getPosition());  // dim: nothing
    advance(0.6);
    EXPECT_EQ(health->page(), 1);
    EXPECT_EQ(startsSince("Tap Button.mp3", t), 1);

    // Tools 1 and 4 share a slot: the one on the page shown is taken.
    down(Health::toolHome(4));
    EXPECT_EQ(health->toolInHand(), Health::Stethoscope);
    release(Health::toolHome(4));

    untilInput();
    tap(health->toolPanel.pager.previous->getPosition());
    advance(0.6);
    EXPECT_EQ(health->page(), 0);
    EXPECT_EQ(health->toolPanel.pager.previous->getOpacity(), 150);
    down(Health::toolHome(1));
    EXPECT_EQ(health->toolInHand(), Health::HeightBoard);
}

TEST_F(HealthTest, ADoneExaminationCanBeRepeated) {
    for (int round = 0; round < 2; ++round) {
        const double t = now();
        pick(Health::Thermometer);
        move(Vec2(300, 400));
        move(atMouth());
        advance(3.05);
        EXPECT_EQ(praisesSince(t), 1) << "round " << round;
        up(atMouth());
        advance(1.2);
    }
    EXPECT_TRUE(ticked(Health::Thermometer));
    EXPECT_FALSE(health->finished);
}

// The last examination leaves for the map at once: every sound stopped, the
// full-screen burst, no touch during the 1.5 s fade.
TEST_F(HealthTest, AllSixDoneEndOnTheMapOnce) {
    for (int i = 1; i <= 5; ++i) health->done[i] = true;
    pick(Health::Xray);
    sweep(Health::kXrayGoal);
    const double t = now();
    EXPECT_TRUE(health->done[Health::Xray]);
    step();
    EXPECT_TRUE(health->finished);
    EXPECT_FALSE(dispatcher()->isEnabled());
    for (const auto& e : ww::AudioEngine::shared().effectLog())
        EXPECT_TRUE(e.stop.has_value() || e.start > t) << e.file;
    step(2);
    EXPECT_EQ(startsSince("PARTICLE.mp3", t), 1);
    advance(1.0);
    EXPECT_FALSE(dispatcher()->isEnabled());
    EXPECT_EQ(screen<LevelScreen>(), nullptr);
    advance(0.6);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
    EXPECT_EQ(startsSince("PARTICLE.mp3", t), 1);
}

// The x-ray's see-through: the copy of the room hides the x-ray picture
// everywhere but inside the viewer's window, held over the kitten's body.
TEST_F(HealthTest, XrayShowsHerBonesOnlyInsideTheViewer) {
    if (!ww::Renderer::current()) GTEST_SKIP() << "no renderer";
    pick(Health::Xray);
    move(Vec2(400, 400));
    move(Vec2(560, 330));
    advance(0.3);  // the picture and the window come a moment after the pick
    ww::RenderTarget* shot = ww::RenderTarget::create(768, 1024);
    ASSERT_NE(shot, nullptr);
    shot->beginWithClear(0, 0, 0, 1);
    director()->getRunningScene()->visit(*ww::Renderer::current(), ww::AffineTransform::identity());
    shot->end();
    SDL_Surface* pixels = shot->readPixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_TRUE(wwgolden::matchesGolden(pixels, "health/xray_over_the_kitten"));
    SDL_FreeSurface(pixels);
}

}  // namespace
}  // namespace wwtest
