// The golden picture: a test scene rendered headless (sprites turned,
// scaled, faded and tinted; a label; a progress bar; a render target with a
// hole erased by the blend pair) compared with the stored PNG.
#include <cmath>

#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "golden.h"
#include "render_fixture.h"

using namespace ww;

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Builds a w x h picture pixel by pixel (x right, y down the image).
template <class F>
Texture* paint(int w, int h, const char* name, F&& colourAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = colourAt(x, y);
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    Texture* t = Texture::createFromSurface(s, name);
    SDL_FreeSurface(s);
    return t;
}

// Red top, white middle, blue bottom, a black corner top-left: every turn
// and flip shows.
Texture* flagPicture() {
    return paint(90, 90, "flag", [](int x, int y) -> SDL_Color {
        if (x < 20 && y < 20) return {0, 0, 0, 255};
        if (y < 30) return {220, 40, 40, 255};
        if (y < 60) return {250, 250, 250, 255};
        return {40, 70, 220, 255};
    });
}

Sprite* placed(Sprite* s, float x, float y) {
    s->setPosition(Vec2(x, y));
    return s;
}

TEST(GoldenScene, MatchesTheStoredPicture) {
    WW_REQUIRE_RENDERER(r);
    if (!std::filesystem::exists(kSystemFont)) GTEST_SKIP() << "no " << kSystemFont;
    wwtest::ScratchFolders folders;
    std::filesystem::copy_file(kSystemFont, folders.res("sans.ttf"));

    RefPtr<Node> root(Node::create());
    Texture* flag = flagPicture();

    // Sprites: plain, turned and scaled, squashed, faded, tinted, all at once.
    root->addChild(placed(Sprite::createWithTexture(flag), 130, 880));
    Sprite* turned = placed(Sprite::createWithTexture(flag), 384, 880);
    turned->setRotation(30);  // clockwise
    turned->setScale(1.4f);
    root->addChild(turned);
    Sprite* squashed = placed(Sprite::createWithTexture(flag), 640, 880);
    squashed->setScale(1.6f, 0.6f);
    root->addChild(squashed);

    Sprite* stripe = placed(Sprite::createWithTexture(paint(700, 40, "stripe",
                                                            [](int, int) {
                                                                return SDL_Color{30, 30, 30, 255};
                                                            })),
                            384, 690);
    root->addChild(stripe);
    Sprite* faded = placed(Sprite::createWithTexture(flag), 130, 690);
    faded->setOpacity(128);
    root->addChild(faded);
    Sprite* tinted = placed(Sprite::createWithTexture(flag), 384, 690);
    tinted->setColor(Color3B{255, 160, 60});
    root->addChild(tinted);
    Sprite* everything = placed(Sprite::createWithTexture(flag), 640, 690);
    everything->setRotation(-45);
    everything->setScale(0.8f);
    everything->setOpacity(200);
    everything->setColor(Color3B{120, 255, 120});
    root->addChild(everything);

    // A label.
    Label* label = Label::create("Whiskerwell 123", "sans.ttf", 48);
    ASSERT_TRUE(label->hasFont());
    label->setTextColor({20, 40, 120, 255});
    label->setPosition(Vec2(384, 560));
    root->addChild(label);

    // A bar 60 % full from the left.
    Texture* gradient = paint(400, 40, "bar", [](int x, int y) -> SDL_Color {
        return {uint8_t(60 + x * 190 / 400), uint8_t(200 - y * 2), 80, 255};
    });
    ProgressBar* bar = ProgressBar::create(Sprite::createWithTexture(gradient));
    ASSERT_NE(bar, nullptr);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(60);
    bar->setPosition(Vec2(384, 440));
    root->addChild(bar);

    // A checked picture with a soft round hole erased by the blend pair,
    // shown over stripes so the hole lets them through.
    Sprite* stripes = placed(
        Sprite::createWithTexture(paint(
            360, 260, "stripes",
            [](int x, int) {
                return (x / 20) % 2 ? SDL_Color{250, 200, 40, 255} : SDL_Color{90, 40, 120, 255};
            })),
        384, 200);
    root->addChild(stripes);
    RenderTarget* picture = RenderTarget::create(300, 200);
    ASSERT_NE(picture, nullptr);
    Sprite* checks = Sprite::createWithTexture(paint(300, 200, "checks", [](int x, int y) {
        return ((x / 25) + (y / 25)) % 2 ? SDL_Color{240, 240, 240, 255}
                                         : SDL_Color{40, 160, 150, 255};
    }));
    checks->setAnchorPoint(Vec2(0, 0));
    Sprite* eraser = Sprite::createWithTexture(paint(120, 120, "eraser", [](int x, int y) {
        float d = std::hypot(x - 59.5f, y - 59.5f) / 60.0f;
        return SDL_Color{255, 255, 255,
                         uint8_t(d >= 1     ? 0
                                 : d < 0.6f ? 255
                                            : 255 * (1 - d) / 0.4f)};
    }));
    eraser->setBlendFunc({blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
    eraser->setPosition(Vec2(190, 110));
    picture->beginWithClear(0, 0, 0, 0);
    checks->visit(*r, AffineTransform::identity());
    eraser->visit(*r, AffineTransform::identity());
    picture->end();
    picture->setPosition(Vec2(384, 200));
    root->addChild(picture);

    // The whole scene into a picture of the design size, as screenshots do.
    RenderTarget* screen = RenderTarget::create(768, 1024);
    screen->beginWithClear(200 / 255.0f, 225 / 255.0f, 1, 1);
    root->visit(*r, AffineTransform::identity());
    screen->end();
    SDL_Surface* shot = screen->readPixels();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(wwgolden::matchesGolden(shot, "engine_scene"));
    SDL_FreeSurface(shot);
    AutoreleasePool::current().clear();
}

}  // namespace
