// What sprites, colour layers and progress bars put on the screen, read back
// from the real renderer.
#include "engine/platform/headless.h"
#include "engine/render/renderer.h"
#include "engine_fixture.h"

namespace ww::test {
namespace {

// 100 x 10: green on the left half, yellow on the right.
Texture* twoTone() {
    // RGBA32 fixes the byte order as R, G, B, A on any machine; SDL_MapRGBA packs the colours to
    // suit the surface's format.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 50, 10}, right{50, 0, 50, 10};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 255, 255, 0, 255));
    Texture* t = Texture::createFromSurface(s, "two tone");
    // The surface belongs to this function and is released as soon as the texture has been made
    // from it.
    SDL_FreeSurface(s);
    return t;
}

class Screen : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Skipping here leaves scene null. GoogleTest then leaves out the test body but still
        // calls TearDown, which is why that checks pixels before freeing it.
        if (!loop.open()) GTEST_SKIP() << "no offscreen renderer here";
        scene = runScene();
    }
    // The loop is closed last, so that the base class tears its things down while the renderer is
    // still open.
    void TearDown() override {
        if (pixels) SDL_FreeSurface(pixels);
        EngineTest::TearDown();
        loop.close();
    }
    // Draws the scene by visiting it directly instead of stepping a frame, so no game time passes.
    // The picture read back is owned by the fixture until TearDown.
    void render() {
        Renderer* r = Renderer::current();
        r->beginFrame(Color4B{0, 0, 0, 255});
        scene->visit(*r, AffineTransform::identity(), 0);
        r->endFrame(false);
        pixels = r->readPixels(nullptr);
        ASSERT_NE(pixels, nullptr);
    }
    // Colour at a design point (y up).
    Color3B at(float x, float y) {
        // Scales from the 768 x 1024 design to the real picture size and turns y over, because
        // rows count from the top. On a 768 x 1024 picture, (100, 100) reads column 100, row 924.
        // Needs 0 <= x < 768 and 0 < y <= 1024, as y = 0 would give the row after the last. The
        // pitch is in bytes, hence the division by 4 for 32-bit pixels.
        int px = int(x * pixels->w / 768.0f), py = int((1024 - y) * pixels->h / 1024.0f);
        Uint32 v = static_cast<Uint32*>(pixels->pixels)[py * (pixels->pitch / 4) + px];
        Uint8 r, g, b, a;
        SDL_GetRGBA(v, pixels->format, &r, &g, &b, &a);
        return {r, g, b};
    }

    HeadlessLoop loop;
    Scene* scene = nullptr;
    SDL_Surface* pixels = nullptr;
};

TEST_F(Screen, NodesDrawWhereTheirBoxesSay) {
    scene->addChild(LayerColor::create(Color4B{0, 0, 255, 255}));
    Sprite* red = Sprite::createWithTexture(solidTexture(100, 100, "white"));
    red->setColor({255, 0, 0});
    // Centred on its position, the square covers 50 to 150 both ways, so the probe at x = 160 must
    // find the blue behind it.
    red->setPosition(100, 100);
    scene->addChild(red);

    Sprite* plain = Sprite::createWithTexture(twoTone());
    // Covers x 350 to 450 with the colours meeting at 400. The probes at 375 and 425 sit in the
    // middle of each half, and must find the colours swapped on the flipped copy.
    plain->setPosition(400, 700);
    Sprite* flipped = Sprite::createWithTexture(twoTone());
    flipped->setPosition(400, 500);
    flipped->setFlippedX(true);
    scene->addChild(plain);
    scene->addChild(flipped);

    ProgressBar* bar =
        ProgressBar::create(Sprite::createWithTexture(solidTexture(100, 20, "white")));
    // The bar is anchored at its left edge and changes in x alone. Full, it covers 550 to 650; at
    // 50 percent it ends at 600, so 575 is white and 625 shows the background.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setPosition(600, 300);
    scene->addChild(bar);

    Layer* squashed = Layer::create();
    squashed->setScaleY(0.8f);
    scene->addChild(squashed);
    // After the squash the sprite covers y from 512 + (990 - 512) * 0.8 = 894.4 to 910.4, so the
    // probe at 902 hits it and the one at 985 does not.
    Sprite* high = Sprite::createWithTexture(solidTexture(20, 20, "white"));
    high->setPosition(384, 1000);  // at design y 902.4 once squashed
    squashed->addChild(high);

    render();
    EXPECT_EQ(at(100, 100), (Color3B{255, 0, 0}));
    EXPECT_EQ(at(160, 100), (Color3B{0, 0, 255}));
    EXPECT_EQ(at(375, 700), (Color3B{0, 255, 0}));
    EXPECT_EQ(at(425, 700), (Color3B{255, 255, 0}));
    EXPECT_EQ(at(375, 500), (Color3B{255, 255, 0}));
    EXPECT_EQ(at(425, 500), (Color3B{0, 255, 0}));
    EXPECT_EQ(at(575, 300), (Color3B{255, 255, 255}));
    EXPECT_EQ(at(625, 300), (Color3B{0, 0, 255}));
    EXPECT_EQ(at(384, 902), (Color3B{255, 255, 255}));
    EXPECT_EQ(at(384, 985), (Color3B{0, 0, 255}));
}

}  // namespace
}  // namespace ww::test
