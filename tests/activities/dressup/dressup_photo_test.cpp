// The dress-up photo: what the capture leaves out, a second photo that is not
// the first one again, the frame over a scene that no longer reacts, the ways
// to close it and the gallery request.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <filesystem>

#include "dressup_fixture.h"
#include "engine/render/texture.h"

using namespace ww;

namespace wwtest {
namespace {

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
    Texture* photoTexture() const {
        auto* photo = dynamic_cast<Sprite*>(activity->getChildByTag(DressUp::kPhotoTag));
        return photo ? photo->getTexture() : nullptr;
    }
};

TEST_F(DressUpPhotoTest, ThePhotoIsAnRgbPictureOfTheWindowWithTheControlsShownAgainAfter) {
    if (!renderer()) GTEST_SKIP() << "no renderer";
    apply(2, 1);
    takePhoto();
    SDL_Surface* picture = IMG_Load(photoPath().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 768);
    EXPECT_EQ(picture->h, 1024);
    EXPECT_EQ(picture->format->Amask, 0u) << "RGB, no alpha";
    SDL_FreeSurface(picture);
    for (Node* n : {(Node*)activity->cameraButton, (Node*)activity->menuButton,
                    (Node*)activity->undressButton, (Node*)activity->panelGroup,
                    (Node*)activity->tabs[0], (Node*)activity->items[2][3]})
        EXPECT_TRUE(n->isVisible());
    EXPECT_FLOAT_EQ(activity->kitten->getScaleX(), -1.0f);
    EXPECT_EQ(playsOf("Camera Click.mp3"), 1);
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
    SDL_Surface* a = first->surface();
    SDL_Surface* b = second->surface();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->h * a->pitch, b->h * b->pitch);
    EXPECT_NE(std::memcmp(a->pixels, b->pixels, size_t(a->h * a->pitch)), 0);
    first->release();

    advance(1.0);
    ASSERT_EQ(hostCalls("SaveImageToGallery"), 2);
    for (const auto& c : host.calls)
        if (c.method == "SaveImageToGallery") {
            EXPECT_EQ(c.args, std::vector<std::string>{"MyImage.png"});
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
    ASSERT_EQ(hostCalls("SaveImageToGallery"), 1);
    for (const auto& c : host.calls)
        if (c.method == "SaveImageToGallery") {
            EXPECT_NEAR(c.time - tapped, 0.5 + 1.5, 0.05);
        }
}

TEST_F(DressUpPhotoTest, WhileTheFrameIsOpenNothingUnderItReacts) {
    takePhoto();
    advance(0.5);  // past the gallery request
    AudioEngine::shared().clearLog();
    const int hostBefore = int(host.calls.size());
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
    EXPECT_EQ(int(host.calls.size()), hostBefore) << "no new photo";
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
    EXPECT_EQ(hostCalls("SaveImageToGallery"), 0);
    for (const auto& r : AudioEngine::shared().effectLog())
        ADD_FAILURE() << r.file << " played after leaving";
}

}  // namespace
}  // namespace wwtest
