// Textures and the texture cache: bad files never crash and log once,
// refused names stay refused, and clearing the cache spares textures in use.
#include <SDL2/SDL_image.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/texture_cache.h"
#include "render_fixture.h"

using namespace ww;
using wwtest::ScratchFolders;

namespace {

void writePng(const std::string& path, int w, int h, SDL_Color c) {
    SDL_Surface* s = wwtest::solidSurface(w, h, c);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

void copyFixture(const std::string& name, const std::string& to) {
    std::filesystem::copy_file(std::string(WW_RENDER_FIXTURES) + "/" + name, to,
                               std::filesystem::copy_options::overwrite_existing);
}

class TextureCacheTest : public ::testing::Test {
protected:
    void TearDown() override {
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::current().clear();
    }
    ScratchFolders folders;
};

struct BadImage {
    const char* name;
    const char* logNeedle;
};

// Its name, so that the test names stay the same from one build to the next.
void PrintTo(const BadImage& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

class BadImageTest : public TextureCacheTest, public ::testing::WithParamInterface<BadImage> {};

TEST_P(BadImageTest, GivesEmptyTextureAndOneLogLine) {
    copyFixture("corrupt.png", folders.res("corrupt.png"));
    std::ofstream(folders.res("x.png")) << "not reached through ..";
    LogCapture capture;
    Texture* t = TextureCache::shared().addImage(GetParam().name);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isEmpty());
    EXPECT_EQ(t->pixelWidth(), 0);
    EXPECT_EQ(t->pixelHeight(), 0);
    EXPECT_EQ(t->contentSize(), Size(0, 0));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count(GetParam().logNeedle), 1);
    // Asking again hands back the same empty texture without a new line.
    EXPECT_EQ(TextureCache::shared().addImage(GetParam().name), t);
    EXPECT_EQ(capture.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, BadImageTest,
                         ::testing::Values(BadImage{"missing.png", "missing.png"},
                                           BadImage{"corrupt.png", "corrupt.png"},
                                           BadImage{"../x.png", "../x.png"},
                                           BadImage{"/etc/passwd", "/etc/passwd"},
                                           BadImage{"", "refused"}));

TEST_F(TextureCacheTest, DecodesToRgbaPixelsWithoutRenderer) {
    writePng(folders.res("red.png"), 3, 2, SDL_Color{200, 10, 20, 128});
    Texture* t = TextureCache::shared().addImage("red.png");
    ASSERT_FALSE(t->isEmpty());
    EXPECT_EQ(t->contentSize(), Size(3, 2));
    ASSERT_NE(t->surface(), nullptr);
    EXPECT_EQ(t->surface()->format->format, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(wwtest::pixelAt(t->surface(), 2, 1), (SDL_Color{200, 10, 20, 128}));
    EXPECT_EQ(TextureCache::shared().getTextureForKey("red.png"), t);
    EXPECT_EQ(TextureCache::shared().getTextureForKey("blue.png"), nullptr);
}

TEST_F(TextureCacheTest, LoadsPicturesTheGameSavedInTheWritableFolder) {
    const std::string dir = FileUtils::shared().writablePath();
    writePng(dir + "MyImage.png", 5, 4, SDL_Color{10, 20, 30, 255});
    writePng(folders.res("inside.png"), 2, 2, SDL_Color{1, 1, 1, 255});
    Texture* photo = TextureCache::shared().addImage(dir + "MyImage.png");
    EXPECT_EQ(photo->contentSize(), Size(5, 4));
    // Only a plain file name right in the writable folder.
    std::filesystem::create_directories(dir + "sub");
    writePng(dir + "sub/deeper.png", 2, 2, SDL_Color{1, 1, 1, 255});
    for (const std::string& name : {dir + "sub/deeper.png", dir + "../res/inside.png", dir}) {
        LogCapture capture;
        EXPECT_TRUE(TextureCache::shared().addImage(name)->isEmpty()) << name;
        EXPECT_EQ(capture.lines().size(), 1u) << name;
    }
}

TEST_F(TextureCacheTest, RemoveAllKeepsTexturesInUseAlive) {
    writePng(folders.res("a.png"), 2, 2, SDL_Color{1, 2, 3, 255});
    writePng(folders.res("b.png"), 2, 2, SDL_Color{4, 5, 6, 255});
    AutoreleasePool::current().clear();
    RefPtr<Texture> shown(TextureCache::shared().addImage("a.png"));  // as a sprite would hold it
    TextureCache::shared().addImage("b.png");
    AutoreleasePool::current().clear();
    ASSERT_EQ(TextureCache::shared().count(), 2u);

    TextureCache::shared().removeAllTextures();
    EXPECT_EQ(TextureCache::shared().count(), 0u);
    EXPECT_EQ(shown->getReferenceCount(), 1u);
    EXPECT_EQ(wwtest::pixelAt(shown->surface(), 1, 1), (SDL_Color{1, 2, 3, 255}));
    // Loading again makes a new texture; the one on screen is untouched.
    EXPECT_NE(TextureCache::shared().addImage("a.png"), shown.get());
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyWhatNothingHolds) {
    for (const char* n : {"a.png", "b.png", "c.png"})
        writePng(folders.res(n), 1, 1, {9, 9, 9, 255});
    AutoreleasePool::current().clear();
    RefPtr<Texture> held(TextureCache::shared().addImage("b.png"));
    TextureCache::shared().addImage("a.png");
    TextureCache::shared().addImage("c.png");
    AutoreleasePool::current().clear();

    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared().count(), 1u);
    EXPECT_EQ(TextureCache::shared().getTextureForKey("b.png"), held.get());
    EXPECT_EQ(TextureCache::shared().getTextureForKey("a.png"), nullptr);

    TextureCache::shared().removeTextureForKey("b.png");
    EXPECT_EQ(TextureCache::shared().count(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1u);
}

// Pictures nothing shows keep their pixels while they fit in the budget;
// past it the ones asked for longest ago keep only their files' bytes, and
// past the budget for those they are forgotten. A picture in use is never
// touched, and one whose pixels went decodes them again when asked for,
// without reading its file.
TEST_F(TextureCacheTest, TrimLetsTheOldestIdlePicturesPixelsGoThenForgetsThem) {
    const size_t picture = 4 * 4 * 4;  // pixel bytes of one 4 x 4 picture
    struct Case {
        size_t pixelBudget, fileBudget;                     // in pictures, files
        std::vector<std::string> withPixels, withFileOnly;  // besides the held one
    } cases[] = {
        {3, 3, {"a.png", "b.png", "c.png"}, {}},
        {2, 3, {"a.png", "c.png"}, {"b.png"}},  // b was asked for longest ago
        {1, 3, {"a.png"}, {"b.png", "c.png"}},
        {0, 3, {}, {"a.png", "b.png", "c.png"}},
        {0, 2, {}, {"a.png", "c.png"}},
        {0, 0, {}, {}},
    };
    for (const char* n : {"a.png", "b.png", "c.png", "held.png"})
        writePng(folders.res(n), 4, 4, {9, 9, 9, 255});
    TextureCache& cache = TextureCache::shared();
    const size_t before = cache.unusedBudget();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixelBudget << " " << c.fileBudget);
        cache.removeAllTextures();
        RefPtr<Texture> held(cache.addImage("held.png"));
        for (const char* n : {"a.png", "b.png", "c.png"}) cache.addImage(n);
        cache.addImage("a.png");  // asked for again: now the most recent
        AutoreleasePool::current().clear();
        const size_t file = cache.getTextureForKey("a.png")->fileBytes();
        ASSERT_GT(file, 0u);

        cache.setUnusedBudget(c.pixelBudget * picture);
        cache.setUnusedFileBudget(c.fileBudget * file);
        cache.trimToBudget();
        EXPECT_EQ(cache.unusedBytes(), c.withPixels.size() * picture);
        EXPECT_EQ(cache.unusedFileBytes(), c.withFileOnly.size() * file);
        EXPECT_EQ(cache.getTextureForKey("held.png"), held.get());
        EXPECT_TRUE(held->keepsPixels());
        EXPECT_EQ(cache.count(), c.withPixels.size() + c.withFileOnly.size() + 1);
        for (const std::string& n : c.withPixels)
            EXPECT_TRUE(cache.getTextureForKey(n)->keepsPixels()) << n;
        for (const std::string& n : c.withFileOnly) {
            Texture* t = cache.getTextureForKey(n);
            ASSERT_NE(t, nullptr) << n;
            EXPECT_FALSE(t->keepsPixels()) << n;
            const size_t loads = cache.loadCount();
            EXPECT_EQ(cache.addImage(n), t) << n;
            EXPECT_EQ(cache.loadCount(), loads) << n;  // no file read
            EXPECT_TRUE(t->keepsPixels()) << n;        // decoding again
            EXPECT_EQ(wwtest::pixelAt(t->surface(), 3, 3), (SDL_Color{9, 9, 9, 255})) << n;
        }
    }
    cache.setUnusedBudget(before);
    cache.setUnusedFileBudget(TextureCache::kDefaultUnusedFileBudget);
}

// A decoded picture lets its pixels go once uploaded and decodes them again
// when asked for them or when it has to upload again.
TEST_F(TextureCacheTest, UploadedPictureLetsItsPixelsGoAndDecodesThemAgain) {
    WW_REQUIRE_RENDERER(r);
    SDL_Surface* two = wwtest::solidSurface(3, 2, {10, 20, 30, 255});
    static_cast<uint8_t*>(two->pixels)[0] = 11;  // not one colour: uploaded at its size
    ASSERT_EQ(IMG_SavePNG(two, folders.res("a.png").c_str()), 0);
    SDL_FreeSurface(two);
    Texture* t = TextureCache::shared().addImage("a.png");
    ASSERT_FALSE(t->isOnGpu());
    ASSERT_NE(t->sdlTexture(), nullptr);
    EXPECT_TRUE(t->isOnGpu());
    EXPECT_FALSE(t->holdsPixels());
    ASSERT_NE(t->surface(), nullptr);
    EXPECT_EQ(wwtest::pixelAt(t->surface(), 2, 1), (SDL_Color{10, 20, 30, 255}));

    Texture::dropGpuTexturesOf(r);  // as when the renderer goes away
    SDL_Texture* again = t->sdlTexture();
    ASSERT_NE(again, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(again, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_FALSE(t->holdsPixels());

    // A picture made from pixels in memory has nothing to decode from: it keeps them.
    SDL_Surface* s = wwtest::solidSurface(2, 2, {1, 2, 3, 255});
    Texture* made = Texture::createFromSurface(s, "made");
    SDL_FreeSurface(s);
    ASSERT_NE(made->sdlTexture(), nullptr);
    EXPECT_TRUE(made->holdsPixels());
}

// A file whose chunks are sound but whose pixels do not inflate: the
// header's size until someone needs the pixels, then an empty texture.
std::vector<uint8_t> pictureThatFailsLate(int w, int h) {
    SDL_Surface* s = wwtest::solidSurface(w, h, {50, 60, 70, 255});
    std::vector<uint8_t> bytes;
    const std::string path = std::filesystem::temp_directory_path() / "ww-late.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // Find IDAT, spoil its compressed data, and mend the chunk's checksum.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t len = (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
                             (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]);
        if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) {
            for (uint32_t i = 0; i < len; ++i) bytes[at + 8 + i] = uint8_t(0xff - i);
            const uint32_t crc =
                uint32_t(crc32(crc32(0L, Z_NULL, 0), &bytes[at + 4], uInt(len + 4)));
            for (int k = 0; k < 4; ++k) bytes[at + 8 + len + k] = uint8_t(crc >> (24 - 8 * k));
            break;
        }
        at += 12 + len;
    }
    return bytes;
}

// Pictures from the cache decode on the decoder's workers, or a few a frame
// on the game's thread without them; either way the first one to need the
// pixels gets them, and a file that fails only then turns empty with one line.
TEST_F(TextureCacheTest, PicturesDecodeLaterWithOrWithoutWorkers) {
    PictureDecoder& decoder = PictureDecoder::shared();
    const size_t workers = decoder.workers();
    writePng(folders.res("a.png"), 5, 3, {10, 20, 30, 255});
    writePng(folders.res("b.png"), 2, 7, {40, 50, 60, 255});
    const auto late = pictureThatFailsLate(6, 4);
    std::ofstream(folders.res("late.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(late.data()), std::streamsize(late.size()));
    for (size_t count : {size_t(0), size_t(2)}) {
        SCOPED_TRACE(count);
        TextureCache::shared().removeAllTextures();
        decoder.stopWorkers();
        decoder.startWorkers(count);
        Texture* a = TextureCache::shared().addImage("a.png");
        Texture* b = TextureCache::shared().addImage("b.png");
        EXPECT_EQ(a->contentSize(), Size(5, 3));  // known before any decode
        EXPECT_EQ(b->contentSize(), Size(2, 7));
        if (count == 0) {
            EXPECT_FALSE(a->pixelsReady());
            decoder.runQueued(0);  // one picture per call at the least
            EXPECT_TRUE(a->pixelsReady());
            EXPECT_FALSE(b->pixelsReady());
        }
        // Asked for before a worker or a frame got to it: decoded right here.
        EXPECT_EQ(wwtest::pixelAt(b->surface(), 1, 6), (SDL_Color{40, 50, 60, 255}));
        EXPECT_EQ(wwtest::pixelAt(a->surface(), 4, 2), (SDL_Color{10, 20, 30, 255}));

        LogCapture capture;
        Texture* bad = TextureCache::shared().addImage("late.png");
        EXPECT_EQ(bad->contentSize(), Size(6, 4));
        EXPECT_EQ(bad->surface(), nullptr);
        EXPECT_TRUE(bad->isEmpty());
        EXPECT_EQ(bad->surface(), nullptr);
        EXPECT_EQ(capture.count("late.png"), 1);
        EXPECT_EQ(capture.lines().size(), 1u);
        if (count == 0) {
            // A picture dropped before its turn is skipped.
            TextureCache::shared().removeAllTextures();
            AutoreleasePool::current().clear();
            TextureCache::shared().addImage("a.png");
            EXPECT_EQ(decoder.queued(), 1u);
            TextureCache::shared().removeAllTextures();
            AutoreleasePool::current().clear();
            EXPECT_EQ(decoder.queued(), 0u);
            decoder.runQueued(1000);
        }
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::current().clear();
    }
    decoder.stopWorkers();
    decoder.startWorkers(workers);
}

// Pictures in use that are decoded but not drawn yet go up a few at a time
// within the frame's budget; pictures nothing holds are left alone.
TEST_F(TextureCacheTest, UploadReadyPutsPicturesInUseOnTheGpuWithinTheBudget) {
    WW_REQUIRE_RENDERER(r);
    TextureCache& cache = TextureCache::shared();
    EXPECT_EQ(cache.uploadReady(100), 0u);
    std::vector<RefPtr<Texture>> shown;
    for (const char* n : {"a.png", "b.png", "c.png"}) {
        writePng(folders.res(n), 4, 4, {9, 9, 9, 255});
        shown.emplace_back(cache.addImage(n));
        ASSERT_NE(shown.back()->surface(), nullptr);  // decoded, not uploaded
    }
    writePng(folders.res("idle.png"), 4, 4, {9, 9, 9, 255});
    cache.addImage("idle.png")->surface();
    AutoreleasePool::current().clear();

    EXPECT_EQ(cache.uploadReady(0), 1u);  // over budget after the first
    EXPECT_EQ(cache.uploadReady(1000), 2u);
    for (auto& t : shown) {
        EXPECT_TRUE(t->isOnGpu());
        EXPECT_FALSE(t->holdsPixels());
    }
    EXPECT_FALSE(cache.getTextureForKey("idle.png")->isOnGpu());
    EXPECT_EQ(cache.uploadReady(1000), 0u);
}

TEST(Texture, FromMemoryAndUploadOnlyWithRenderer) {
    SDL_Surface* s = wwtest::solidSurface(4, 4, {0, 255, 0, 255});
    Texture* t = Texture::createFromSurface(s, "green");
    SDL_FreeSurface(s);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->contentSize(), Size(4, 4));
    // Garbage bytes: an empty texture and one line.
    LogCapture capture;
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    Texture* bad = Texture::createFromEncoded(junk, sizeof junk, "junk");
    EXPECT_TRUE(bad->isEmpty());
    EXPECT_EQ(capture.count("junk"), 1);
    EXPECT_EQ(bad->sdlTexture(), nullptr);

    WW_REQUIRE_RENDERER(r);
    EXPECT_NE(t->sdlTexture(), nullptr);
    EXPECT_EQ(t->sdlTexture(), t->sdlTexture());  // uploaded once
    AutoreleasePool::current().clear();
}

}  // namespace

// A real game picture cut off at every length, and with one byte of each
// chunk damaged: each decodes to an empty texture with one log line, never a
// hang (a cut inside the transparency chunk once sent the decoder into
// endless checksum warnings) nor a crash.
TEST(DamagedPicture, EveryCutAndFlipOfARealPictureIsRefusedQuickly) {
    std::ifstream in(std::string(WW_GAME_RESOURCES) + "/Level_Char_shadow.png", std::ios::binary);
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    ASSERT_GT(good.size(), 897u);
    {
        Texture* whole = Texture::createFromEncoded(good.data(), good.size(), "whole");
        ASSERT_NE(whole, nullptr);
        EXPECT_FALSE(whole->isEmpty());
    }
    auto refused = [](const std::vector<uint8_t>& bytes, const std::string& what) {
        LogCapture capture;
        Texture* t = Texture::createFromEncoded(bytes.data(), bytes.size(), what);
        ASSERT_NE(t, nullptr) << what;
        EXPECT_TRUE(t->isEmpty()) << what;
        EXPECT_EQ(capture.lines().size(), 1u) << what;
    };
    for (size_t cut = 0; cut < good.size(); ++cut)
        refused(std::vector<uint8_t>(good.begin(), good.begin() + long(cut)),
                "cut at " + std::to_string(cut));
    // One flipped byte in every 7th position, headers, data and checksums alike.
    for (size_t at = 8; at < good.size(); at += 7) {
        std::vector<uint8_t> bad = good;
        bad[at] ^= 0x5a;
        refused(bad, "flip at " + std::to_string(at));
    }
    AutoreleasePool::current().clear();
}
