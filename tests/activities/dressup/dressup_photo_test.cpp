// The dress-up photo: the room in the proportions the child sees, without
// the controls; a second photo that is not the first one again; the frame
// that shows it in its window from the pixels in hand; a photo that could not
// be saved, which is neither shown nor sent to the gallery; the frame over a
// scene that no longer reacts, the ways to close it and the gallery request.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "dressup_fixture.h"
#include "engine/base/log.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

using namespace ww;
namespace fs = std::filesystem;

namespace wwtest {
namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
Surface loadRgba(const fs::path& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    return Surface(rgba, SDL_FreeSurface);
}
const uint8_t* pixel(SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DressUpPhotoTest : public DressUpTest {
protected:
    std::filesystem::path photoPath() const { return dataDir / DressUp::kPhotoFile; }
    // Takes a photo and waits until the frame has opened.
    void takePhoto() {
        tap(cameraPoint());
        advance(1.6);  // the frame opens after 0.5 s and its close button pops up in 1 s
        ASSERT_TRUE(activity->isFrameOpen());
    }
    void closeWithButton() {
        tap(closePoint());
        advance(1.0);
        ASSERT_FALSE(activity->isFrameOpen());
    }
    Sprite* frameNode(int tag) const { return dynamic_cast<Sprite*>(activity->getChildByTag(tag)); }
    Texture* photoTexture() const {
        Sprite* photo = frameNode(DressUp::kPhotoTag);
        return photo ? photo->getTexture() : nullptr;
    }
    // The pixels of the photo the frame shows, as the graphics card holds them.
    static Surface pixelsOf(Texture* shown) {
        return Surface(shown ? renderer()->readPixels(shown) : nullptr, SDL_FreeSurface);
    }
};

TEST_F(DressUpPhotoTest, ThePhotoIsTheRoomAsTheChildSeesItWithTheControlsShownAgainAfter) {
    if (!renderer()) GTEST_SKIP() << "no renderer";
    apply(2, 1);
    takePhoto();
    SDL_Surface* file = IMG_Load(photoPath().c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->format->Amask, 0u) << "RGB, no alpha";
    SDL_FreeSurface(file);
    // The window's width, and as tall as the squashed room stands on a
    // phone's screen: the room's picture (768 x 1024, stretched 1.25 in the
    // squashed layer) shows in it at its on-screen proportions, a point a
    // pixel both ways, so the oval mirror keeps its shape.
    Surface photo = loadRgba(photoPath());
    Surface room = loadRgba(fs::path(WW_RESOURCES_DIR) / "ph7_bg.png");
    ASSERT_TRUE(photo && room);
    ASSERT_EQ(photo->w, 768);
    ASSERT_EQ(photo->h, 1280);
    // Points of the room's picture that nothing covers: the wall, the shelf,
    // the mirror's glass and rim, the floor at both sides.
    const int roomPoints[][2] = {{60, 300}, {270, 220}, {600, 300}, {606, 160},
                                 {90, 700}, {720, 960}, {40, 1000}};
    for (const auto& p : roomPoints) {
        double difference = 0;
        int n = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const int x = p[0] + dx, y = int(std::lround((p[1] + dy) * 1.25));
                const uint8_t* a = pixel(photo.get(), x, y);
                const uint8_t* b = pixel(room.get(), x, p[1] + dy);
                for (int c = 0; c < 3; ++c) difference += std::abs(int(a[c]) - int(b[c]));
                n += 3;
            }
        EXPECT_LT(difference / n, 12) << "the room's point (" << p[0] << ", " << p[1] << ")";
    }
    for (Node* n : {(Node*)activity->cameraButton, (Node*)activity->menuButton,
                    (Node*)activity->undressButton, (Node*)activity->panelGroup,
                    (Node*)activity->tabs[0], (Node*)activity->items[2][3]})
        EXPECT_TRUE(n->isVisible());
    EXPECT_FLOAT_EQ(activity->kitten->getScaleX(), -1.0f);
    EXPECT_EQ(playsOf("Camera Click.mp3"), 1);
}

TEST_F(DressUpPhotoTest, TheFrameShowsThePhotoInItsWindowCentredAndUnstretched) {
    if (!renderer()) GTEST_SKIP() << "no renderer";
    takePhoto();
    Sprite* photo = frameNode(DressUp::kPhotoTag);
    Sprite* frame = frameNode(DressUp::kFrameTag);
    ASSERT_TRUE(photo && frame && photo->getTexture());
    // The frame picture's window: clear inside, the frame all round it
    // (points of the picture, from its top-left).
    Surface art = loadRgba(fs::path(WW_RESOURCES_DIR) / "Photoview_Frame.png");
    ASSERT_TRUE(art);
    ASSERT_EQ(art->w, 600);
    ASSERT_EQ(art->h, 800);
    const int clear[][2] = {{300, 40}, {40, 400}, {559, 400}, {40, 735}, {559, 735}, {300, 388}};
    const int framed[][2] = {{30, 30}, {569, 30}, {30, 745}, {569, 745}, {300, 770}, {300, 20}};
    for (const auto& p : clear) EXPECT_EQ(pixel(art.get(), p[0], p[1])[3], 0);
    for (const auto& p : framed) EXPECT_EQ(pixel(art.get(), p[0], p[1])[3], 255);
    // The photo covers exactly that window: no square corner outside the
    // frame's rounded ones, nothing of the window left empty.
    const Rect f = frame->getBoundingBox(), p = photo->getBoundingBox();
    EXPECT_NEAR(p.getMinX(), f.getMinX() + 36, 0.5);
    EXPECT_NEAR(p.getMaxX(), f.getMaxX() - 36, 0.5);
    EXPECT_NEAR(p.getMinY(), f.getMinY() + 60, 0.5);
    EXPECT_NEAR(p.getMaxY(), f.getMaxY() - 36, 0.5);
    // One scale both ways, the photo's middle: its whole width, the room
    // centred as it was on screen.
    EXPECT_FLOAT_EQ(photo->getScaleX(), photo->getScaleY());
    const Rect part = photo->getTextureRect();
    EXPECT_FLOAT_EQ(part.size.width, float(photo->getTexture()->pixelWidth()));
    EXPECT_FLOAT_EQ(part.getMidY(), photo->getTexture()->pixelHeight() / 2.0f);
}

TEST_F(DressUpPhotoTest, TheFrameShowsThePixelsSavedWithoutReadingAnyPicture) {
    if (!renderer()) GTEST_SKIP() << "no renderer";
    tap(cameraPoint());
    advance(0.45);
    const size_t loads = TextureCache::shared().loadCount();
    advance(0.1);
    ASSERT_TRUE(activity->isFrameOpen());
    EXPECT_EQ(TextureCache::shared().loadCount(), loads)
        << "the frame's opening read a picture: the photo, or its pictures not made ready";
    // What it shows is what the file holds.
    Surface file = loadRgba(photoPath());
    Surface shown = pixelsOf(photoTexture());
    ASSERT_TRUE(file && shown);
    SDL_Surface* s = shown.get();
    ASSERT_EQ(s->w, file->w);
    ASSERT_EQ(s->h, file->h);
    int differing = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            differing += std::memcmp(pixel(s, x, y), pixel(file.get(), x, y), 3) != 0;
    EXPECT_EQ(differing, 0);
}

// A photo that cannot be saved, with what was at "MyImage.png" before: the
// frame opens without a photo, nothing goes to the gallery, the file there
// stays as it was and the log says why.
TEST_F(DressUpPhotoTest, APhotoThatCouldNotBeSavedIsNotShownNotCopiedAndNotCalledSaved) {
    if (!renderer()) GTEST_SKIP() << "no renderer";
    const fs::path outside = dataDir.parent_path() / (dataDir.filename().string() + "-outside");
    fs::create_directories(outside);
    std::ofstream(outside / "notes.txt") << "another program's file";
    const fs::path tmp = fs::path(photoPath().string() + ".tmp");
    auto tmpIsAFolder = [&] { fs::create_directories(tmp / "inside"); };
    auto writeFile = [&](const std::string& bytes) {
        std::ofstream(photoPath(), std::ios::binary) << bytes;
    };
    struct Case {
        const char* what;
        std::function<void()> before;  // what is there, and why the save fails
        bool diskFull;
    };
    const Case cases[] = {
        {"the last photo, a folder at the temp file's name",
         [&] {
             takePhoto();
             closeWithButton();
             tmpIsAFolder();
         },
         false},
        {"an empty file, a folder at the temp file's name",
         [&] {
             writeFile("");
             tmpIsAFolder();
         },
         false},
        {"text, the disk full", [&] { writeFile("not a picture at all\n"); }, true},
        {"a cut-off PNG, a folder at the temp file's name",
         [&] {
             takePhoto();
             closeWithButton();
             const std::string whole = bytesOf(photoPath());
             writeFile(whole.substr(0, whole.size() / 2));
             tmpIsAFolder();
         },
         false},
        {"a link to another program's file, a folder at the temp file's name",
         [&] {
             fs::create_symlink(outside / "notes.txt", photoPath());
             tmpIsAFolder();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp);
        fs::remove(photoPath());
        c.before();
        host.requests.clear();
        const bool link = fs::is_symlink(photoPath());
        const std::string before = bytesOf(photoPath());

        LogCapture log;
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (c.diskFull) {
            rlimit tight = old;
            tight.rlim_cur = 4096;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
        }
        tap(cameraPoint());
        advance(0.6);  // the frame opens: the photo's write has ended
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);

        ASSERT_TRUE(activity->isFrameOpen());
        Texture* shown = photoTexture();
        EXPECT_TRUE(!shown || shown->isEmpty()) << "a photo that was not saved is shown";
        advance(2.0);  // past the gallery request
        EXPECT_EQ(hostCalls(ww::HostCall::SaveToGallery), 0);
        EXPECT_EQ(fs::is_symlink(photoPath()), link);
        EXPECT_EQ(bytesOf(photoPath()), before);
        EXPECT_EQ(bytesOf(outside / "notes.txt"), "another program's file");
        EXPECT_GE(log.count(photoPath().string()), 1) << "the reason names the file";
        EXPECT_EQ(log.count("could not be saved"), 1);
        closeWithButton();
    }
    fs::remove_all(outside);
}

TEST_F(DressUpPhotoTest, WithoutAWorkerThreadThePhotoIsSavedAndShownAllTheSame) {
    if (!renderer()) GTEST_SKIP() << "no renderer";
    PictureWriter::shared().stopWorker();  // as in the browser build
    struct Restart {
        ~Restart() { PictureWriter::shared().startWorker(); }
    } restart;
    apply(3, 0);
    takePhoto();
    Surface file = loadRgba(photoPath());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->h, 1280);
    ASSERT_NE(photoTexture(), nullptr);
    EXPECT_FALSE(photoTexture()->isEmpty());
    advance(0.5);
    EXPECT_EQ(hostCalls(ww::HostCall::SaveToGallery), 1);
}

TEST_F(DressUpPhotoTest, ASecondPhotoIsReadAfreshAndTheGalleryIsAskedEachTime) {
    if (!renderer()) GTEST_SKIP() << "no renderer";
    takePhoto();
    Texture* first = photoTexture();
    ASSERT_NE(first, nullptr);
    first->retain();
    closeWithButton();

    apply(0, 4);
    takePhoto();
    Texture* second = photoTexture();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "the frame shows the cached first photo";
    // And what it shows is the new picture: the kitten now wears a dress.
    Surface a = pixelsOf(first), b = pixelsOf(second);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->h * a->pitch, b->h * b->pitch);
    EXPECT_NE(std::memcmp(a->pixels, b->pixels, size_t(a->h * a->pitch)), 0);
    first->release();

    advance(1.0);
    ASSERT_EQ(hostCalls(ww::HostCall::SaveToGallery), 2);
    for (const auto& c : host.requests)
        if (c.call == ww::HostCall::SaveToGallery) {
            EXPECT_EQ(c.text, "MyImage.png");
        }
}

TEST_F(DressUpPhotoTest, TheGalleryRequestComesOneAndAHalfSecondsAfterTheFrameOpensEvenIfClosed) {
    tap(cameraPoint());
    const double tapped = now();
    advance(0.55);
    ASSERT_TRUE(activity->isFrameOpen());
    tap(closePoint());  // still locked by the camera: ignored
    advance(0.5);
    tap(closePoint());
    advance(0.4);
    EXPECT_FALSE(activity->isFrameOpen());
    advance(1.0);
    ASSERT_EQ(hostCalls(ww::HostCall::SaveToGallery), 1);
    for (const auto& c : host.requests)
        if (c.call == ww::HostCall::SaveToGallery) {
            EXPECT_NEAR(c.time - tapped, 0.5 + 1.5, 0.05);
        }
}

TEST_F(DressUpPhotoTest, WhileTheFrameIsOpenNothingUnderItReacts) {
    takePhoto();
    advance(0.5);  // past the gallery request
    AudioEngine::shared().clearLog();
    const int hostBefore = int(host.requests.size());
    for (Vec2 p : {tabPoint(1), downPoint(), DressUp::itemPosition(0), undressPoint(),
                   cameraPoint(), menuPoint()}) {
        tap(p);
        advance(1.0);
    }
    EXPECT_EQ(activity->category, 0);
    EXPECT_EQ(activity->page(), 0);
    EXPECT_TRUE(shownSlotsWith("Dress").empty());
    EXPECT_EQ(playsOf("Tap Button.mp3") + playsOf("Other button.mp3") + playsOf("Camera Click.mp3"),
              0);
    EXPECT_EQ(int(host.requests.size()), hostBefore) << "no new photo";
    EXPECT_NE(screen<DressUp>(), nullptr) << "the menu button is covered too";
    EXPECT_TRUE(activity->isFrameOpen());
}

TEST_F(DressUpPhotoTest, TheBackKeyClosesTheFrameFirstAndThenLeaves) {
    takePhoto();
    AudioEngine::shared().clearLog();
    keyBack();
    advance(0.4);
    EXPECT_FALSE(activity->isFrameOpen());
    EXPECT_EQ(playsOf("Other button.mp3"), 0) << "the back key closes it silently";
    EXPECT_NE(screen<DressUp>(), nullptr);
    keyBack();
    advance(2.5);
    EXPECT_EQ(screen<DressUp>(), nullptr);
}

TEST_F(DressUpPhotoTest, LeavingWhileThePhotoIsTakenOpensNoFrameOnTheWayOut) {
    tap(cameraPoint());
    advance(0.2);
    keyBack();
    AudioEngine::shared().clearLog();
    advance(0.6);  // the fade to the map is still running: the dress-up is drawn
    EXPECT_FALSE(activity->isFrameOpen());
    advance(2.0);
    EXPECT_EQ(hostCalls(ww::HostCall::SaveToGallery), 0);
    for (const auto& r : AudioEngine::shared().effectLog())
        ADD_FAILURE() << r.file << " played after leaving";
    PictureWriter::shared().waitForAll();
    EXPECT_TRUE(loadRgba(photoPath())) << "the photo taken is written all the same";
}

}  // namespace
}  // namespace wwtest
