// Render targets and labels as the game uses them: draw nodes into a
// picture, erase with the blend pair, show it, save it as an RGB PNG, and
// labels with good, missing and corrupt fonts.
#include <SDL2/SDL_image.h>
#include <sys/resource.h>

#include <csignal>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/render/image_io.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/dump_node.h"
#include "engine/scene/label.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "render_fixture.h"

using namespace ww;
using wwtest::pixelAt;

namespace {

// Draws sprites and labels into render targets with a shared OpenGL renderer, then reads the
// pixels back or saves them as PNG and checks colours, formats and files. A drawing runs from
// beginWithClear() through visit() with the identity transform to end(), and is read or saved
// after that. The fixture frees the surfaces handed to it and empties the texture cache and
// autorelease pool after each test. Fonts are copied into scratch folders and loaded by short
// name; the test that needs this system font is skipped where it is absent.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The size is cut to whole pixels. The surface is freed here, once the texture has been made from
// it.
Sprite* solidSprite(SDL_Color c, float w, float h) {
    SDL_Surface* s = wwtest::solidSurface(int(w), int(h), c);
    Sprite* sprite = Sprite::createWithTexture(Texture::createFromSurface(s, "solid"));
    SDL_FreeSurface(s);
    return sprite;
}

// Colour at (x, y) counted from the bottom-left, like design points.
SDL_Color at(SDL_Surface* s, int x, int yUp) {
    return pixelAt(s, x, s->h - 1 - yUp);
}

class NodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        r = wwtest::sharedRenderer();
        // A missing renderer fails these tests instead of skipping them.
        ASSERT_NE(r, nullptr) << "no OpenGL renderer (SDL_VIDEODRIVER=offscreen?)";
    }
    void TearDown() override {
        // The cache and the pool are shared by the whole process, so what one test made must not
        // reach the next.
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::current().clear();
    }
    // The picture's pixels; freed with the test.
    SDL_Surface* pixels(RenderTarget* target) {
        SDL_Surface* s = target->readPixels();
        EXPECT_NE(s, nullptr);
        // The list owns the surface from here on, so callers must not free it. A null is harmless:
        // unique_ptr calls no deleter for it.
        surfaces.emplace_back(s, SDL_FreeSurface);
        return s;
    }
    Renderer* r = nullptr;
    wwtest::ScratchFolders folders;
    std::vector<std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> surfaces;
};

TEST_F(NodesTest, BlendPairErasesWhatLiesUnderInATarget) {
    RenderTarget* target = RenderTarget::create(64, 32);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(1, 0, 0, 1);
    Sprite* eraser = solidSprite({255, 255, 255, 255}, 32, 32);
    eraser->setAnchorPoint(Vec2(0, 0));
    // The result is what lies beneath times (1 - eraser alpha), in all four channels. An opaque
    // eraser therefore leaves (0, 0, 0, 0) and its own white never shows.
    eraser->setBlendFunc({blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
    eraser->visit(*r, AffineTransform::identity());
    target->end();
    SDL_Surface* s = pixels(target);
    // The eraser covers x 0 to 32: 10 is erased and 50 keeps the red.
    EXPECT_EQ(at(s, 10, 10), (SDL_Color{0, 0, 0, 0}));
    EXPECT_EQ(at(s, 50, 10), (SDL_Color{255, 0, 0, 255}));
}

TEST_F(NodesTest, SpriteShowsThePictureUpright) {
    RenderTarget* picture = RenderTarget::create(16, 16);
    Sprite* bottom = solidSprite({255, 0, 0, 255}, 16, 8);
    bottom->setAnchorPoint(Vec2(0, 0));
    picture->beginWithClear(0, 0, 1, 1);  // blue, with red on its lower half
    bottom->visit(*r, AffineTransform::identity());
    picture->end();
    EXPECT_EQ(picture->getSprite()->getContentSize(), Size(16, 16));

    // Shown in another picture, centred on the render target's position.
    RenderTarget* screen = RenderTarget::create(32, 32);
    picture->setPosition(Vec2(16, 16));
    screen->beginWithClear(0, 0, 0, 1);
    picture->visit(*r, AffineTransform::identity());
    screen->end();
    SDL_Surface* s = pixels(screen);
    EXPECT_EQ(at(s, 16, 10), (SDL_Color{255, 0, 0, 255}));
    EXPECT_EQ(at(s, 16, 20), (SDL_Color{0, 0, 255, 255}));
    EXPECT_EQ(at(s, 2, 2), (SDL_Color{0, 0, 0, 255}));
}

// A picture of one colour goes to the GPU as one pixel, and draws exactly
// as the whole picture does: stretched, turned, cut and see-through.
TEST_F(NodesTest, PictureOfOneColourDrawsAsTheWholePictureFromOnePixel) {
    for (SDL_Color c : {SDL_Color{200, 100, 50, 255}, SDL_Color{10, 220, 90, 128}}) {
        SDL_Surface* file = wwtest::solidSurface(40, 30, c);
        ASSERT_EQ(IMG_SavePNG(file, folders.res("plain.png").c_str()), 0);
        TextureCache::shared().removeAllTextures();
        Texture* fromFile = TextureCache::shared().addImage("plain.png");
        Texture* whole = Texture::createFromSurface(file, "whole");  // uploaded at its size
        SDL_FreeSurface(file);
        auto draw = [&](Texture* t) {
            RenderTarget* target = RenderTarget::create(96, 80);
            target->beginWithClear(0, 0, 0.5f, 1);
            Sprite* stretched = Sprite::createWithTexture(t);
            stretched->setPosition(Vec2(30, 40));
            stretched->setScale(1.7f, 0.8f);
            stretched->setRotation(20);
            Sprite* cut = Sprite::createWithTexture(t, Rect(5, 5, 12, 9));
            cut->setPosition(Vec2(80, 15));
            cut->setScale(2);
            for (Sprite* sp : {stretched, cut}) sp->visit(*r, AffineTransform::identity());
            target->end();
            return pixels(target);
        };
        SDL_Surface* want = draw(whole);
        SDL_Surface* got = draw(fromFile);
        int w = 0, h = 0;
        SDL_QueryTexture(fromFile->sdlTexture(), nullptr, nullptr, &w, &h);
        EXPECT_EQ(w * h, 1);
        EXPECT_EQ(fromFile->contentSize(), Size(40, 30));
        ASSERT_EQ(want->pitch, got->pitch);
        EXPECT_EQ(std::memcmp(want->pixels, got->pixels, size_t(want->pitch) * size_t(want->h)), 0)
            << int(c.a);
    }
}

#ifdef __GLIBC__
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
#endif

// SDL keeps one framebuffer per target size with the last target drawn into
// still attached: a target that goes must take its pixels with it.
TEST_F(NodesTest, TargetThatGoesTakesItsPixelsWithIt) {
#ifndef __GLIBC__
    GTEST_SKIP() << "counts the C library's heap";
#else
    auto heap = heapInUse;
    constexpr int kSide = 1500;  // 9 MB of pixels
    auto drawOnce = [&](int side) {
        RenderTarget* target = RenderTarget::create(side, side);
        target->retain();
        target->beginWithClear(0, 1, 0, 1);
        solidSprite({255, 0, 0, 255}, 8, 8)->visit(*r, AffineTransform::identity());
        target->end();
        r->beginFrame(Color4B{0, 0, 0, 255});  // shown once, as the game shows a target
        target->visit(*r, AffineTransform::identity());
        r->endFrame(true);
        target->release();
        AutoreleasePool::current().clear();
    };
    drawOnce(kSide - 1);  // the driver's first-use costs, whatever they are
    const size_t before = heap();
    drawOnce(kSide);  // a size of its own: a framebuffer of its own
    EXPECT_LT(heap(), before + size_t(kSide) * kSide);  // well under its 9 MB
#endif
}

// The software rasteriser keeps what a stretch of drawing sampled until it
// reuses that stretch's slot, and drawing on screen while a target is still
// being filled takes a slot of its own: a picture shown just after a target
// was drawn into (as the x-ray's copy is, every frame of a sweep) must still
// take its memory with it when it goes.
TEST_F(NodesTest, PictureShownJustAfterATargetWasFilledGoesWhenDestroyed) {
#ifndef __GLIBC__
    GTEST_SKIP() << "counts the C library's heap";
#else
    RefPtr<RenderTarget> target(RenderTarget::create(768, 1024));
    RefPtr<Sprite> fill(solidSprite({0, 0, 255, 255}, 768, 1024));
    fill->setAnchorPoint(Vec2(0, 0));
    auto frame = [&](Sprite* shown) {
        target->beginWithClear(0, 0, 0, 0);
        for (int i = 0; i < 8; ++i)
            fill->visit(*r, AffineTransform::identity());  // a while to fill
        target->end();
        r->beginFrame(Color4B{0, 0, 0, 255});
        if (shown) shown->visit(*r, AffineTransform::identity());
        r->endFrame(true);
    };
    frame(nullptr);
    const size_t before = heapInUse();
    constexpr int kSide = 2000;  // 16 MB of pixels, twice: its own and the driver's copy
    frame(solidSprite({255, 0, 0, 255}, kSide, kSide));
    AutoreleasePool::current().clear();
    RefPtr<Sprite> next(solidSprite({0, 255, 0, 255}, 8, 8));
    for (int i = 0; i < 3; ++i) {  // the next screen's frames, with no target
        r->beginFrame(Color4B{0, 0, 0, 255});
        next->visit(*r, AffineTransform::identity());
        r->endFrame(true);
    }
    EXPECT_LT(heapInUse(), before + size_t(kSide) * kSide * 2);  // well under its 16 MB
#endif
}

TEST_F(NodesTest, SavedAsRgbPngWithoutAlphaAndReloaded) {
    RenderTarget* target = RenderTarget::create(20, 10);
    target->beginWithClear(0, 1, 0, 1);
    Sprite* eraser = solidSprite({255, 255, 255, 255}, 10, 10);
    eraser->setAnchorPoint(Vec2(0, 0));
    eraser->setBlendFunc({blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
    eraser->visit(*r, AffineTransform::identity());
    target->end();

    ASSERT_TRUE(target->saveToFile("Image_Save.png"));
    const std::string saved = FileUtils::shared().writablePath() + "Image_Save.png";
    SDL_Surface* png = IMG_Load(saved.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    surfaces.emplace_back(png, SDL_FreeSurface);
    EXPECT_EQ(png->format->Amask, 0u);
    EXPECT_EQ(png->format->BytesPerPixel, 3);
    EXPECT_EQ(png->w, 20);
    EXPECT_EQ(png->h, 10);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    surfaces.emplace_back(rgba, SDL_FreeSurface);
    EXPECT_EQ(pixelAt(rgba, 15, 5), (SDL_Color{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(rgba, 2, 5), (SDL_Color{0, 0, 0, 255}));  // erased: black, no hole

    // The explicit-path form (screenshots) and the alpha form.
    const std::string shot = (folders.dir / "shot.png").string();
    ASSERT_TRUE(target->saveToPath(shot, true));
    SDL_Surface* withAlpha = IMG_Load(shot.c_str());
    ASSERT_NE(withAlpha, nullptr);
    surfaces.emplace_back(withAlpha, SDL_FreeSurface);
    EXPECT_NE(withAlpha->format->Amask, 0u);
}

TEST_F(NodesTest, ASaveThatCannotBeFinishedLeavesTheLastPictureWhole) {
    auto readAll = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string path = (folders.dir / "MyImage.png").string();
    SDL_Surface* small = wwtest::solidSurface(4, 4, {10, 20, 30, 255});
    ASSERT_TRUE(savePng(small, path, false));
    SDL_FreeSurface(small);
    const std::string before = readAll(path);

    // A noisy picture far bigger than the disk still takes.
    SDL_Surface* noise = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(noise, nullptr);
    surfaces.emplace_back(noise, SDL_FreeSurface);
    uint32_t x = 12345;
    auto* bytes = static_cast<uint8_t*>(noise->pixels);
    for (int i = 0; i < noise->h * noise->pitch; ++i)
        bytes[i] = uint8_t((x = x * 1103515245u + 12345u) >> 24);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = 4096;
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    bool saved = true;
    {
        LogCapture capture;
        saved = savePng(noise, path, false);
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(saved) << "a cut-off picture reported as saved";
    EXPECT_EQ(readAll(path), before) << "the last picture was damaged";
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // With room again the new picture replaces the old one.
    ASSERT_TRUE(savePng(noise, path, false));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    surfaces.emplace_back(back, SDL_FreeSurface);
    EXPECT_EQ(back->w, 256);
}

TEST_F(NodesTest, SaveRefusesNamesThatAreNotPlainFileNames) {
    RenderTarget* target = RenderTarget::create(4, 4);
    target->clear(1, 1, 1, 1);
    for (const char* name :
         {"../Image_Save.png", "sub/Image_Save.png", "/tmp/ww-escape.png", "..\\x.png", "", ".."}) {
        LogCapture capture;
        EXPECT_FALSE(target->saveToFile(name)) << name;
        EXPECT_EQ(capture.lines().size(), 1u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/ww-escape.png"));
    EXPECT_FALSE(std::filesystem::exists(folders.dir / "Image_Save.png"));
}

TEST_F(NodesTest, LabelWithMissingOrCorruptFontDrawsNothing) {
    // Placed among the resources, so this font is found and fails on its contents, unlike the
    // missing one.
    std::filesystem::copy_file(std::string(WW_RENDER_FIXTURES) + "/corrupt.ttf",
                               folders.res("corrupt.ttf"));
    for (const char* font : {"missing.ttf", "corrupt.ttf", "../fonts/x.ttf"}) {
        LogCapture capture;
        Label* label = Label::create("Hello", font, 30);
        ASSERT_NE(label, nullptr) << font;
        EXPECT_FALSE(label->hasFont());
        EXPECT_EQ(label->getTexture(), nullptr);
        // Counted before setString(), so this covers the creation alone.
        EXPECT_EQ(capture.lines().size(), 1u) << font;
        // A label without a font still stores its text, and the dump shows it.
        label->setString("Bye");
        EXPECT_EQ(label->getString(), "Bye");
        EXPECT_EQ(dumpNode(label)["text"], "Bye");

        RenderTarget* target = RenderTarget::create(64, 64);
        label->setPosition(Vec2(32, 32));
        target->beginWithClear(0, 0, 0, 1);
        label->visit(*r, AffineTransform::identity());
        target->end();
        SDL_Surface* s = pixels(target);
        // The middle of the label's place keeps the clear colour.
        EXPECT_EQ(at(s, 32, 32), (SDL_Color{0, 0, 0, 255}));
    }
}

TEST_F(NodesTest, LabelDrawsItsTextInColourWhereItsAlignmentSays) {
    if (!std::filesystem::exists(kSystemFont)) GTEST_SKIP() << "no " << kSystemFont;
    std::filesystem::copy_file(kSystemFont, folders.res("sans.ttf"));
    // A fixed 200 x 40 box; the text is placed inside it by the two alignments.
    Label* label = Label::create("WWWW", "sans.ttf", 24, Size(200, 40), TextHAlignment::RIGHT,
                                 TextVAlignment::CENTER);
    ASSERT_TRUE(label->hasFont());
    EXPECT_EQ(label->getContentSize(), Size(200, 40));
    EXPECT_EQ(dumpNode(label)["text"], "WWWW");
    label->setTextColor({255, 255, 0, 255});
    // With its corner at the origin the box covers the target exactly, so x 100 is the middle of
    // both.
    label->setAnchorPoint(Vec2(0, 0));

    RenderTarget* target = RenderTarget::create(200, 40);
    target->beginWithClear(0, 0, 0, 1);
    label->visit(*r, AffineTransform::identity());
    target->end();
    SDL_Surface* s = pixels(target);
    // Yellow ink on the right half only.
    int left = 0, right = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            SDL_Color c = pixelAt(s, x, y);
            // Skips the black ground and the faint edges of the letters. Yellow over black has
            // equal red and green and no blue at any strength, with 8 allowed for rounding.
            if (c.r > 100) {
                EXPECT_NEAR(c.r, c.g, 8);
                EXPECT_LT(c.b, 8);
                (x < 100 ? left : right)++;
            }
        }
    // Four letters at size 24 need less than half the width, so right alignment leaves this side
    // empty.
    EXPECT_EQ(left, 0);
    // Without this, a label that drew nothing would pass.
    EXPECT_GT(right, 50);

    // Without dimensions the label is as big as its text, and grows with it.
    Label* free = Label::create("W", "sans.ttf", 24);
    float one = free->getContentSize().width;
    free->setString("WWW");
    // Three letters need not be exactly three times as wide as one, so 2.5 leaves room for spacing
    // and rounding.
    EXPECT_GT(free->getContentSize().width, 2.5f * one);
    EXPECT_GT(free->getContentSize().height, 20);
}

TEST_F(NodesTest, LabelOutlineRimsTheGlyphsInItsColourAndKeepsTheBox) {
    if (!std::filesystem::exists(kSystemFont)) GTEST_SKIP() << "no " << kSystemFont;
    std::filesystem::copy_file(kSystemFont, folders.res("sans.ttf"));
    Label* label = Label::create("I", "sans.ttf", 40);
    ASSERT_TRUE(label->hasFont());
    const Size box = label->getContentSize();
    label->setTextColor({255, 255, 0, 255});
    label->enableOutline({0, 0, 255, 255}, 4);
    EXPECT_EQ(label->getContentSize(), box) << "the rim lies outside the text's box";
    label->setString("II");  // a new text keeps its rim
    label->setString("I");
    label->setPosition(Vec2(32, 32));

    RenderTarget* target = RenderTarget::create(64, 64);
    target->beginWithClear(0, 0, 0, 1);
    label->visit(*r, AffineTransform::identity());
    target->end();
    SDL_Surface* s = pixels(target);
    // Across the middle row: black, the blue rim, the yellow stroke, the rim, black.
    std::string runs;
    for (int x = 0; x < 64; ++x) {
        const SDL_Color c = at(s, x, 32);
        const char k = c.r > 180 && c.g > 180 && c.b < 80 ? 'Y'
                       : c.b > 180 && c.r < 80            ? 'B'
                       : c.r < 40 && c.g < 40 && c.b < 40 ? '.'
                                                          : '~';
        if (k != '~' && (runs.empty() || runs.back() != k)) runs += k;
    }
    EXPECT_EQ(runs, ".BYB.");
}

}  // namespace
