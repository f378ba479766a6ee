// Taking a picture of the screen: a render target captures nodes as the
// screen shows them, and the picture writer writes pictures off the game's
// thread (or on it, where there is no thread), whole, in order, with what
// went wrong said on the game's thread.
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "render_fixture.h"

using namespace ww;
using wwtest::pixelAt;

namespace {

// Surface rows run top down, so the height is turned over: with s->h of 1280, yUp 0 reads row
// 1279. yUp must lie in 0 to s->h - 1, as nothing here checks it.
SDL_Color at(SDL_Surface* s, int x, int yUp) {
    return pixelAt(s, x, s->h - 1 - yUp);
}

Sprite* solidSprite(SDL_Color c, float w, float h) {
    SDL_Surface* s = wwtest::solidSurface(int(w), int(h), c);
    Sprite* sprite = Sprite::createWithTexture(Texture::createFromSurface(s, "solid"));
    SDL_FreeSurface(s);
    return sprite;
}

class PictureCaptureTest : public ::testing::Test {
protected:
    // The writer, the cache and the pool are shared by the whole program. A test may have stopped
    // the worker, so it is started again for the next one, even after a failed assertion.
    void TearDown() override {
        PictureWriter::shared().startWorker();
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::current().clear();
    }
    // Built before the test body and destroyed after TearDown, so the folder is still there while
    // the worker is being restarted.
    wwtest::ScratchFolders folders;
};

TEST_F(PictureCaptureTest, CaptureDrawsNodesWhereTheScreenShowsThemStretchedAsTheWindowIs) {
    WW_REQUIRE_RENDERER(r);
    // A layer squashed to 0.8 in y, as the game's screens are, with a square
    // in it and a hidden one over it: on a phone-shaped screen (768 x 1280
    // for the 768 x 1024 design) the square is square again.
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    Sprite* square = solidSprite({255, 0, 0, 255}, 100, 100);
    square->setPosition(Vec2(384, 900));
    layer->addChild(square);
    Sprite* hidden = solidSprite({0, 0, 255, 255}, 100, 100);
    hidden->setPosition(Vec2(384, 900));
    // It sits exactly over the red square and was added later, so a capture that ignored
    // visibility would show blue at the probes.
    hidden->setVisible(false);
    layer->addChild(hidden);
    layer->retain();

    RenderTarget* phone = RenderTarget::create(768, 1280);
    ASSERT_NE(phone, nullptr);
    phone->clear(0, 0, 0, 1);
    // The nodes are passed, not their layer, so the 0.8 squash can only come from the parent's
    // transform.
    ASSERT_TRUE(phone->capture({square, hidden}));
    SDL_Surface* s = phone->readPixels();
    ASSERT_NE(s, nullptr);
    // Design y 512 + 0.8 * (900 - 512) = 822.4, times 1.25: 1028 from the bottom.
    const SDL_Color red{255, 0, 0, 255}, black{0, 0, 0, 255};
    // The side is 100 * 0.8 * 1.25 = 100 pixels, so the edges lie 50 from the centre. Probes at 45
    // and 56 stay clear of edge rounding.
    for (int dy : {-45, 0, 45}) EXPECT_EQ(at(s, 384, 1028 + dy), red) << dy;
    for (int dx : {-45, 45}) EXPECT_EQ(at(s, 384 + dx, 1028), red) << dx;
    for (int dy : {-56, 56}) EXPECT_EQ(at(s, 384, 1028 + dy), black) << dy;
    for (int dx : {-56, 56}) EXPECT_EQ(at(s, 384 + dx, 1028), black) << dx;
    SDL_FreeSurface(s);
    layer->release();
}

// A gradient, so that a picture written wrong (or another one) shows.
SDL_Surface* gradient(int w, int h, uint8_t blue) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Red tells the column and green the row. Both stay distinct up to 64 x 32 (63 * 4 =
            // 252, 31 * 8 = 248); beyond that they wrap at 256.
            p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 8), p[2] = blue, p[3] = 255;
        }
    return s;
}

TEST_F(PictureCaptureTest, WritesThePictureWholeWithOrWithoutAWorker) {
    for (bool worker : {true, false}) {
        SCOPED_TRACE(worker ? "on the worker" : "without threads");
        if (worker)
            PictureWriter::shared().startWorker();
        else
            PictureWriter::shared().stopWorker();
        // Both passes write the same path, so a different blue shows up a file left over from the
        // first pass.
        const uint8_t blue = worker ? 200 : 100;
        const std::string path = (folders.dir / "picture.png").string();
        std::shared_ptr<PictureSave> save =
            PictureWriter::shared().write(gradient(64, 32, blue), path, false);
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(PictureWriter::shared().workers(), worker ? 1u : 0u);
        ASSERT_TRUE(save->finish());
        SDL_Surface* png = IMG_Load(path.c_str());
        ASSERT_NE(png, nullptr);
        // No alpha mask means the file was stored without alpha. It is converted to RGBA32 next
        // because pixelAt reads four bytes a pixel.
        EXPECT_EQ(png->format->Amask, 0u);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* expected = gradient(64, 32, blue);
        for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {17, 31}})
            EXPECT_EQ(pixelAt(rgba, x, y), pixelAt(expected, x, y));
        SDL_FreeSurface(expected);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(png);
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

TEST_F(PictureCaptureTest, AFailedWriteIsSaidOnceByWhoeverFinishesIt) {
    const std::string path = (folders.dir / "picture.png").string();
    // A folder with something in it stands where the temporary file goes, so it can be neither
    // opened for writing nor simply removed.
    std::filesystem::create_directories(path + ".tmp/inside");
    LogCapture log;
    std::shared_ptr<PictureSave> save =
        PictureWriter::shared().write(gradient(8, 8, 0), path, false);
    // Without this wait the count of zero below could merely mean that the write had not happened
    // yet.
    PictureWriter::shared().waitForAll();
    EXPECT_EQ(log.count(path), 0) << "logged from the worker, not the game's thread";
    EXPECT_FALSE(save->finish());
    // The message may take more than one line, so the number is kept and compared after the second
    // finish.
    const int said = log.count(path);
    EXPECT_GE(said, 1);
    EXPECT_FALSE(save->finish());
    EXPECT_EQ(log.count(path), said) << "said twice";
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PictureCaptureTest, PicturesAreWrittenInTheOrderTheyWereHandedOver) {
    const std::string path = (folders.dir / "picture.png").string();
    std::vector<std::shared_ptr<PictureSave>> saves;
    // All four go to one path, and each has a single blue throughout, so one pixel tells which was
    // written last.
    for (uint8_t blue : {10, 20, 30, 40})
        saves.push_back(PictureWriter::shared().write(gradient(32, 32, blue), path, false));
    for (auto& s : saves) EXPECT_TRUE(s->finish());
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(pixelAt(rgba, 5, 5).b, 40) << "the last one handed over is the file";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

}  // namespace
