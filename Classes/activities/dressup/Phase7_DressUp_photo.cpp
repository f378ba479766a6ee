// The dress-up photo: the camera button captures the room and the dressed
// kitten without the controls into "MyImage.png", the frame shows it over the
// scene and the host copies it into the gallery.
//
// The photo keeps the proportions the child sees: the squashed layer stands
// taller on screen than the window's design height, so the picture is the
// window's width and as tall as the layer stands (768 x 1280 for the 0.8
// squash). It is written to its file off the game's thread; the frame shows
// it as it was drawn once the file is whole, and a photo that could not be
// saved is neither shown nor handed to the gallery.
#include <algorithm>
#include <cmath>

#include "activities/dressup/Phase7_DressUp.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/file_utils.h"
#include "shell/Globals.h"
#include "shell/demoClass.h"
#include "toolkit/CaptionBar.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/MyEffect.h"

using namespace ww;

namespace {
const char* const kShowFrameKey = "ShowFrame";
const char* const kGalleryKey = "saveToGallry";
const char* const kForgetFramePicturesKey = "forgetFramePictures";

const char* const kDimmerPicture = "PopUp_Bg.png";
const char* const kFramePicture = "Photoview_Frame.png";
const char* const kClosePicture = "Photoview_Popup_2.png";

// The frame picture's window, where the photo shows: its distance from the
// picture's edges, in the picture's points (the bottom band carries the
// frame's paws and stars).
constexpr float kWindowSide = 36, kWindowTop = 36, kWindowBottom = 60;

// The middle of the photo that fills the frame's window, and the scale it is
// shown at: one scale both ways, so the photo is not stretched, large enough
// that the window has no gaps; what overhangs the window is cut off.
struct Fit {
    Rect part;  // in the photo's pixels, from its top-left
    float scale;
};
Fit fitInWindow(Size photo, Size window) {
    const float scale = std::max(window.width / photo.width, window.height / photo.height);
    const float w = std::min(photo.width, window.width / scale);
    const float h = std::min(photo.height, window.height / scale);
    return {Rect((photo.width - w) / 2, (photo.height - h) / 2, w, h), scale};
}
}  // namespace

// The photo on the graphics card as it was drawn (what the frame shows), its
// file on its way, and the frame's pictures, asked for with the click so that
// they are decoded and on the graphics card when the frame opens.
struct Phase7_DressUp::PhotoInFlight {
    RefPtr<Texture> picture;
    std::shared_ptr<PictureSave> save;
    std::vector<RefPtr<Texture>> framePictures;
};

Phase7_DressUp::~Phase7_DressUp() {
    // A photo still on its way (the scene left before its frame opened) is
    // written all the same; what its write logged is said here.
    if (photoInFlight && photoInFlight->save) photoInFlight->save->finish();
}

void Phase7_DressUp::takePhoto() {
    playSound("Other button.mp3");
    TapEffect(cameraButton);
    Touch_Method(1.0f);
    if (photoInFlight && photoInFlight->save) photoInFlight->save->finish();  // said first
    photoInFlight = std::make_shared<PhotoInFlight>();
    unschedule(kForgetFramePicturesKey);  // the last frame's pictures serve again
    // Pictures no node shows any more go first: the photo, its file's pixels
    // and the frame's pictures need room, a screenful each.
    TextureCache::shared().removeUnusedTextures();

    // The photo shows the room and the kitten, not the controls.
    std::vector<Node*> controls = {menuButton, undressButton, cameraButton, panelGroup};
    for (Sprite* tab : tabs) controls.push_back(tab);
    for (Sprite* item : items[category]) controls.push_back(item);
    for (Node* n : controls) n->setVisible(false);
    if (isIphone5 && kitten) kitten->setScaleX(-0.8f);

    Scene* running = Director::getInstance()->getRunningScene();
    const float sceneScaleY = running ? running->getScaleY() : 1.0f;
    if (running) running->setScaleY(1.0f);
    {
        CaptionBar::OutOfThePicture noCaption;  // her photo, not what was said
        capturePhoto(running);
    }
    if (running) running->setScaleY(sceneScaleY);

    scheduleOnce([this](float) { ShowFrame(); }, 0.5f, kShowFrameKey);
    for (Node* n : controls) n->setVisible(true);
    if (isIphone5 && kitten) kitten->setScaleX(-1.0f);
    playSound("Camera Click.mp3");
}

void Phase7_DressUp::capturePhoto(Scene* running) {
    const Size win = Director::getInstance()->getWinSize();
    const float squash = std::fabs(getScaleY()) > 0 ? std::fabs(getScaleY()) : 1.0f;
    RenderTarget* target =
        RenderTarget::create(int(std::lround(win.width)), int(std::lround(win.height / squash)));
    if (!target || !running || !target->capture({running})) {
        log("Phase7_DressUp: no photo without a renderer");
        return;
    }
    photoInFlight->save = target->saveToFileLater(kPhotoFile, false);
    photoInFlight->picture = target->getTexture();
    for (const char* name : {kDimmerPicture, kFramePicture, kClosePicture})
        photoInFlight->framePictures.emplace_back(TextureCache::shared().addImage(name));
}

void Phase7_DressUp::ShowFrame() {
    Appreciation_Vocal();
    const std::string path = FileUtils::shared().writablePath() + kPhotoFile;
    log("%s", path.c_str());
    // The frame shows the photo as it was drawn, once its file is whole; a
    // photo that could not be saved is not shown and not sent to the
    // gallery, and whatever is left at the file's name (the last photo, or
    // anything else) is never read instead.
    std::shared_ptr<PhotoInFlight> taken = std::move(photoInFlight);
    const bool saved = taken && taken->save && taken->save->finish();
    Texture* picture = saved ? taken->picture.get() : nullptr;
    if (!saved)
        log("Phase7_DressUp: the photo could not be saved; the frame opens without it and "
            "nothing goes to the gallery");

    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    Sprite* dimmer = createSprite(this, kDimmerPicture, centre, 9);
    Sprite* photo = picture ? Sprite::createWithTexture(picture) : Sprite::create();
    addChild(photo, 10);
    Sprite* frame = createSprite(this, kFramePicture, centre, 10);
    Sprite* close = createSprite(this, kClosePicture, design(708, 950), 10);
    taken.reset();  // the nodes hold what they show
    dimmer->setTag(kDimmerTag);
    photo->setTag(kPhotoTag);
    frame->setTag(kFrameTag);
    close->setTag(kCloseTag);

    // The photo fills the frame's window, centred in it.
    const Size fs = frame->getContentSize();
    const Size window(fs.width - 2 * kWindowSide, fs.height - kWindowTop - kWindowBottom);
    photo->setPosition(centre + Vec2(0, (kWindowBottom - kWindowTop) / 2));
    float scale = 1;
    if (picture) {
        const Fit fit = fitInWindow(picture->contentSize(), window);
        photo->setTextureRect(fit.part);
        scale = fit.scale;
    }
    // It opens with the frame: flat at first, then to its full height.
    photo->setScale(scale, 0);
    for (Sprite* s : {frame, close}) s->setScaleY(0);
    // The back key closes it once the close button has come in.
    popupOpened(close, [this] { closeFrame(); });
    photo->runAction(EaseBackOut::create(ScaleTo::create(0.5f, scale, scale)));
    frame->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f, 1.0f)));
    close->runAction(EaseBackOut::create(ScaleTo::create(1.0f, 1.0f, 1.0f)));

    if (saved) scheduleOnce([](float) { demoClass::saveToGallry(kPhotoFile); }, 1.5f, kGalleryKey);
}

void Phase7_DressUp::cancelPendingFrame() {
    // Also called when no photo is pending, on each way out to the map.
    unschedule(kShowFrameKey);
}

void Phase7_DressUp::closeFrame() {
    for (int tag : {kDimmerTag, kPhotoTag, kFrameTag})
        if (Node* n = getChildByTag(tag))
            n->runAction(Sequence::create(DelayTime::create(0.3f), RemoveSelf::create()));
    if (Node* close = getChildByTag(kCloseTag))
        close->runAction(Sequence::create(DelayTime::create(0.3f),
                                          CallFunc::create([this] { popupClosed(); }),
                                          RemoveSelf::create()));
    // Gone with it: the frame's pictures (the dimmer alone is a screenful)
    // are asked for again with the next click.
    scheduleOnce(
        [](float) {
            for (const char* name : {kDimmerPicture, kFramePicture, kClosePicture})
                TextureCache::shared().removeTextureForKey(name);
        },
        0.4f, kForgetFramePicturesKey);
}
