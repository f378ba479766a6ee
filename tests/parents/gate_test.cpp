// The grown-ups' gate on the home screen: only a full hold opens the corner,
// its fill shows the hold, and it covers and moves nothing of the screen.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/scene/progress_bar.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "parents_fixture.h"

namespace wwtest {
namespace {

using ww::Vec2;

struct Hold {
    const char* what;
    double before;  // seconds held before the finger moves (or lifts)
    Vec2 slide;     // then where it moves to, from the gate's middle
    double after;   // and how long it stays there before it lifts
    bool opens;
};

TEST_F(ParentsTest, OnlyAFullHoldOnTheGateOpensTheCorner) {
    const Hold holds[] = {
        {"a tap", 0, {}, 0, false},
        {"a short hold", 1.0, {}, 0, false},
        {"a hold lifted just before the end", 2.9, {}, 0, false},
        {"a hold that slides off", 1.0, {70, -40}, 2.5, false},
        {"a hold that wobbles on it", 1.0, {8, -8}, 2.0, true},
        {"the full hold", 3.0, {}, 0, true},
    };
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.what);
        SetUp();
        openHome();
        ParentGate* gate = homeGate();
        ASSERT_NE(gate, nullptr);
        const Vec2 p = centreOf(gate);
        down(p);
        advance(h.before);
        if (h.after > 0) {
            move(p + h.slide);
            advance(h.after);
        }
        EXPECT_EQ(corner() != nullptr, h.opens) << "while the finger is still down";
        up(p + h.slide);
        advance(0.5);
        EXPECT_EQ(corner() != nullptr, h.opens);
        EXPECT_FLOAT_EQ(gate->fillBar()->getPercentage(), 0) << "drained, or spent";
        EXPECT_EQ(runningClass(), "MainScreen") << "nothing of the home screen was touched";
        TearDown();
    }
}

TEST_F(ParentsTest, TheFillRisesWithTheHoldAndAFingerThatArrivesLateCountsForNothing) {
    openHome();
    ParentGate* gate = homeGate();
    down(centreOf(gate));
    advance(1.5);
    EXPECT_NEAR(gate->fillBar()->getPercentage(), 50, 1);
    EXPECT_TRUE(gate->isHeld());
    up(centreOf(gate));
    advance(0.3);
    EXPECT_FLOAT_EQ(gate->fillBar()->getPercentage(), 0);

    // Begun on the sky and slid onto the gate: not a hold of the gate.
    down(centreOf(gate) + Vec2(-150, -200));
    move(centreOf(gate));
    advance(3.5);
    EXPECT_FALSE(gate->isHeld());
    EXPECT_EQ(corner(), nullptr);
    up(centreOf(gate));
}

// The gate comes once the title, the buttons, the nurse and the kitten are in
// place, and from then on nothing of the home screen is drawn under it:
// drawn without the sky and its clouds (which drift behind everything), the
// screen leaves the gate's disc empty, through the title's wobble and the
// kitten's and nurse's fidgets.
TEST_F(ParentsTest, TheGateCoversNothingOfTheHomeScreen) {
    run(MainScreen::createScene);
    MainScreen* home = screen<MainScreen>();
    ParentGate* gate = homeGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getParent(), home->getParent()) << "beside the screen, not in it";
    const ww::Rect box = gate->getBoundingBox();
    EXPECT_GE(box.size.width, 80) << "finger-sized";
    EXPECT_GE(box.size.height * 1.25f, 80) << "finger-sized on a tall phone";
    EXPECT_FALSE(gate->isVisible()) << "not while the title flies in";
    advance(ParentsCorner::kGateShownAfter);
    EXPECT_TRUE(gate->isVisible());

    std::vector<ww::Node*> drawn;
    for (ww::Node* n : home->getChildren()) {
        const std::string file = n->dumpFile();
        if (file != "MS_sky-bg.png" && file != "MS_cloud.png" &&
            std::string(n->typeName()) != "ParticleSystem")
            drawn.push_back(n);
    }
    ASSERT_NE(renderer(), nullptr);
    ww::RefPtr<ww::RenderTarget> picture(ww::RenderTarget::create(768, 1024));
    ASSERT_TRUE(picture);
    const Vec2 middle = gate->getPosition();
    const float rx = 38, ry = 38 * 0.8f;  // the disc, squashed
    for (int k = 0; k < 60; ++k) {
        picture->clear(0, 0, 0, 0);
        ASSERT_TRUE(picture->capture(drawn));
        SDL_Surface* pixels = picture->readPixels();
        ASSERT_NE(pixels, nullptr);
        int under = 0;
        for (int y = int(middle.y - ry); y <= int(middle.y + ry); ++y)
            for (int x = int(middle.x - rx); x <= int(middle.x + rx); ++x) {
                const float dx = (x - middle.x) / rx, dy = (y - middle.y) / ry;
                if (dx * dx + dy * dy > 1) continue;
                const auto* row = static_cast<const uint8_t*>(pixels->pixels) +
                                  size_t(1023 - y) * size_t(pixels->pitch);
                under += row[x * 4 + 3] != 0;
            }
        SDL_FreeSurface(pixels);
        ASSERT_EQ(under, 0) << "at " << now() << " s";
        advance(0.1);
    }
}

}  // namespace
}  // namespace wwtest
